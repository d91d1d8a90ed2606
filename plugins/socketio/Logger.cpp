/*
 * Filters, stamps and writes the log records of the networking layer. Debug and Warning check the
 * level first, Error and Exception do not, and all four pass through Write, which picks the engine
 * log or the file by the current type. File skips both settings and appends directly. Level and
 * type are atomics that can change at any time, while the file path is guarded by the write mutex.
 */
#include "plugins/socketio/Logger.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace Quillmoor::Networking {

namespace {
std::atomic<LogLevel> g_level{LogLevel::Error};
std::atomic<LogType> g_type{LogType::Console};
// One lock for every record, so the worker's and the main thread's lines never interleave.
std::mutex g_writeMutex;
std::optional<std::filesystem::path> g_filePath;

// Keeps a file record on one line by replacing each line break with a backslash and a letter.
std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

// Changes ASCII letters only and so does not depend on the locale: "Error" becomes "ERROR".
std::string Upper(LogLevel level) {
    std::string name = NameOf(level);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// Opens and closes the file for each record, so a changed path applies from the next record on. If
// the file cannot be opened, the record is dropped without an error; the folder is not created.
void Append(const std::filesystem::path& path, const std::string& record) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return;
    std::fwrite(record.data(), 1, record.size(), file);
    std::fclose(file);
}

// The caller holds g_writeMutex.
std::filesystem::path FilePathLocked() {
    // A path that was set wins. Without one and without a current world the folder stays empty,
    // which makes the name relative to the working directory. The default is not stored, so a
    // world created later is picked up.
    if (g_filePath) return *g_filePath;
    std::filesystem::path folder;
    if (engine::World::HasCurrent()) folder = engine::Application::Current().persistentDataPath();
    return folder / "SocketIONetworking.log";
}

// `severity` picks the engine log's level; the file tag is always ERROR.
void Write(engine::LogLevel severity, std::string_view message) {
    // Read once, so a concurrent SetLogType cannot change the output halfway through a record.
    LogType type = g_type.load();
    if (type == LogType::Unknown) return;
    std::string text = Logger::Format(message);
    std::lock_guard lock(g_writeMutex);
    if (type == LogType::Console) engine::Log::Write(severity, text);
    else Append(FilePathLocked(), "[" + Upper(LogLevel::Error) + "]" + OneLine(text) + "\n");
}
}  // namespace

LogLevel Logger::GetLogLevel() { return g_level.load(); }
void Logger::SetLogLevel(LogLevel level) { g_level.store(level); }
LogType Logger::GetLogType() { return g_type.load(); }
void Logger::SetLogType(LogType type) { g_type.store(type); }

bool Logger::DebugEnabled() {
    LogLevel level = g_level.load();
    return level == LogLevel::Debug || level == LogLevel::Verbose;
}

void Logger::Debug(std::string_view message) {
    if (DebugEnabled()) Write(engine::LogLevel::Info, message);
}

void Logger::Warning(std::string_view message) {
    // Relies on the order of the enumerators, whereas DebugEnabled names its two levels.
    if (g_level.load() >= LogLevel::Warning) Write(engine::LogLevel::Warning, message);
}

void Logger::Error(std::string_view message) { Write(engine::LogLevel::Error, message); }

// typeid on the reference gives the type actually thrown, in the compiler's spelling.
void Logger::Exception(const std::exception& exception) {
    // C++ exceptions carry no source or stack trace; the type stands in for the source.
    Write(engine::LogLevel::Error, std::string(exception.what()) + "\n" + typeid(exception).name() + "\n");
}

void Logger::File(std::string_view message, const std::optional<std::filesystem::path>& path, LogLevel logLevel) {
    std::string record = "[" + Upper(logLevel) + "]" + OneLine(Format(message)) + "\n";
    std::lock_guard lock(g_writeMutex);
    // The mutex is not recursive, so this must call FilePathLocked; LogFilePath would lock it a
    // second time.
    Append(path ? *path : FilePathLocked(), record);
}

std::filesystem::path Logger::LogFilePath() {
    std::lock_guard lock(g_writeMutex);
    return FilePathLocked();
}

void Logger::SetLogFilePath(std::filesystem::path path) {
    std::lock_guard lock(g_writeMutex);
    g_filePath = std::move(path);
}

std::string Logger::Format(std::string_view message) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a local buffer, whereas localtime shares one between threads. Format runs
    // before the lock is taken and needs this.
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%d:%m:%Y-%H:%M:%S", &local);
    std::string text = "[";
    text += stamp;
    text += "]: ";
    text += message;
    return text;
}

}  // namespace Quillmoor::Networking

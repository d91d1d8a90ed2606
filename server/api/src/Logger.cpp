/*
 * Writes timestamped log lines to stderr and, while a file is open, to that file, which is moved
 * aside by size. Info, Warning and Error go through Write, which shares one LogFile with OpenFile,
 * CloseFile and SetRotation. The mutex in it is held for the whole of each operation, so lines do
 * not mix and a rotation cannot happen in the middle of a write.
 */
#include "server/api/src/Logger.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>

namespace Quillmoor::Lanefall::Api {

namespace {
struct LogFile {
    std::mutex mutex;
    std::ofstream out;
    std::filesystem::path path;
    std::uintmax_t bytes = 0;
    std::uintmax_t maxBytes = 10 << 20;
    int keepFiles = 5;
};

// Built on first use, so logging works even from another file's static initializers.
LogFile& State() {
    static LogFile state;
    return state;
}

std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
    std::filesystem::path numbered = file;
    numbered += "." + std::to_string(n);
    return numbered;
}

// lanefall-api.log becomes .1, .1 becomes .2 and so on; the oldest beyond keepFiles goes.
void Rotate(LogFile& log) {
    log.out.close();
    std::error_code ignored;
    std::filesystem::remove(Numbered(log.path, log.keepFiles), ignored);
    // Goes from the highest number down so that each name is free before it is taken. With
    // keepFiles 5, .5 is removed, then .4 becomes .5, down to .1 becoming .2. A number that does
    // not exist yet only sets the ignored error.
    for (int n = log.keepFiles - 1; n >= 1; --n) std::filesystem::rename(Numbered(log.path, n), Numbered(log.path, n + 1), ignored);
    std::filesystem::rename(log.path, Numbered(log.path, 1), ignored);
    log.out.open(log.path, std::ios::app);
    log.bytes = 0;
}

void Write(std::string_view level, std::string_view message) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    LogFile& log = State();
    std::lock_guard lock(log.mutex);
    std::cerr << stamp << ' ' << level << ' ' << message << '\n';
    if (!log.out.is_open()) return;
    // The 3 counts the two spaces and the newline.
    const std::uintmax_t length = std::char_traits<char>::length(stamp) + level.size() + message.size() + 3;
    // An empty file is not rotated, so a single line longer than maxBytes is still written.
    if (log.bytes > 0 && log.bytes + length > log.maxBytes) Rotate(log);
    log.out << stamp << ' ' << level << ' ' << message << std::endl;
    log.bytes += length;
}
}  // namespace

void Logger::SetRotation(std::uintmax_t maxBytes, int keepFiles) {
    LogFile& log = State();
    std::lock_guard lock(log.mutex);
    log.maxBytes = maxBytes;
    // Rotate moves the current file to .1 in any case, so at least one old part is kept.
    log.keepFiles = keepFiles < 1 ? 1 : keepFiles;
}

void Logger::OpenFile(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    LogFile& log = State();
    std::lock_guard lock(log.mutex);
    log.out.close();
    log.path = file;
    std::error_code missing;
    // Counts what an earlier run left in the file, because it is opened for appending; a file that
    // does not exist yet counts as 0.
    const std::uintmax_t size = std::filesystem::file_size(file, missing);
    log.bytes = missing ? 0 : size;
    log.out.open(file, std::ios::app);
}

void Logger::CloseFile() {
    LogFile& log = State();
    std::lock_guard lock(log.mutex);
    log.out.close();
}

void Logger::Info(std::string_view message) { Write("info", message); }
void Logger::Warning(std::string_view message) { Write("warning", message); }
void Logger::Error(std::string_view message) { Write("error", message); }

}  // namespace Quillmoor::Lanefall::Api

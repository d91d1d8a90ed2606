#include "server/api/src/Logger.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>

namespace Quillmoor::Lanefall::Api {

namespace {
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}
std::ofstream& File() {
    static std::ofstream file;
    return file;
}

void Write(std::string_view level, std::string_view message) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard lock(Mutex());
    std::cerr << stamp << ' ' << level << ' ' << message << '\n';
    if (File().is_open()) File() << stamp << ' ' << level << ' ' << message << std::endl;
}
}  // namespace

void Logger::OpenFile(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::lock_guard lock(Mutex());
    File().close();
    File().open(file, std::ios::app);
}

void Logger::CloseFile() {
    std::lock_guard lock(Mutex());
    File().close();
}

void Logger::Info(std::string_view message) { Write("info", message); }
void Logger::Warning(std::string_view message) { Write("warning", message); }
void Logger::Error(std::string_view message) { Write("error", message); }

}  // namespace Quillmoor::Lanefall::Api

// The Socket.IO layer's own log, with a level threshold and an output. Debug writes at the levels
// Debug and Verbose, Warning from Warning up, Error and Exception always. Console sends the record
// to the engine log (Debug as information, Warning as warning, Error and Exception as error); File
// appends it to the log file ("SocketIONetworking.log" in the application's data folder) as
// "[ERROR][dd:MM:yyyy-HH:mm:ss]: message": every operation files its records under the ERROR tag.
// Unknown writes nothing. Every record is one line (line breaks inside a message are written as
// "\n"), and records of different threads never mix inside a line.
#pragma once
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/room/Enumerators.h"

namespace Quillmoor::Networking {

class Logger {
public:
    static Networking::LogLevel GetLogLevel();
    static void SetLogLevel(Networking::LogLevel level);
    static Networking::LogType GetLogType();
    static void SetLogType(Networking::LogType type);

    static void Debug(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& exception);
    // Always writes "[LEVEL][time]: message" to `path`, or to the log file when `path` is absent.
    static void File(std::string_view message, const std::optional<std::filesystem::path>& path, Networking::LogLevel logLevel);

    // The log file; by default "SocketIONetworking.log" in the current world's data folder.
    static std::filesystem::path LogFilePath();
    static void SetLogFilePath(std::filesystem::path path);

    // "[dd:MM:yyyy-HH:mm:ss]: message" at the current local time.
    static std::string Format(std::string_view message);
    // Whether Debug writes at the current level; callers skip building a message that would not be.
    static bool DebugEnabled();
};

}  // namespace Quillmoor::Networking

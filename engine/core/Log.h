// The engine log: info, warning and error lines to stderr, filtered by a level. Tests install a sink
// to read what was logged.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Lines below this level are dropped (default Info; LANEFALL_LOG_LEVEL=warning|error|none overrides).
void SetLevel(LogLevel level);
LogLevel Level();
// A sink sees every line that passes the level, instead of stderr; nullptr restores stderr.
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetSink(Sink sink);
}  // namespace Log

}  // namespace engine

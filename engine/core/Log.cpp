/*
 * Filters each message by the global level, then hands it to the installed sink or prints it to
 * stderr.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine::Log {
namespace {
// Unset or unrecognised values give Info; matching is case-sensitive, so "ERROR" does too.
LogLevel InitialLevel() {
    const char* env = std::getenv("LANEFALL_LOG_LEVEL");
    if (!env) return LogLevel::Info;
    std::string v(env);
    if (v == "warning") return LogLevel::Warning;
    if (v == "error") return LogLevel::Error;
    if (v == "none") return LogLevel::None;
    return LogLevel::Info;
}
LogLevel g_level = InitialLevel();
Sink g_sink;
std::mutex g_mutex;
}  // namespace

void SetLevel(LogLevel level) { g_level = level; }
LogLevel Level() { return g_level; }
void SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

void Write(LogLevel level, std::string_view message) {
    if (level < g_level) return;
    // Held while the sink runs, so a sink must not call SetSink or log a line that passes the
    // level: the mutex is not recursive.
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    static const char* names[] = {"info", "warning", "error"};
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
}

void Info(std::string_view m) { Write(LogLevel::Info, m); }
void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Error(std::string_view m) { Write(LogLevel::Error, m); }

}  // namespace engine::Log

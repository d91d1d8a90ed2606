// The server log: one line per event to stderr and, once opened, to a file that is rotated by
// size (FILE.1 the newest old part, up to FILE.<keepFiles>). Callers never pass a password, a
// token or a reset code.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Quillmoor::Lanefall::Api {

class Logger {
public:
    // A line that would take the file past maxBytes first moves it aside (default 10 MiB, 5 kept).
    static void SetRotation(std::uintmax_t maxBytes, int keepFiles);
    // Appends every later line to this file as well (its folder is created).
    static void OpenFile(const std::filesystem::path& file);
    // Stops writing to the file (tests that remove their data folder).
    static void CloseFile();
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
};

}  // namespace Quillmoor::Lanefall::Api

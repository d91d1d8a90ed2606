// Pieces shared by the date-time and time-span custom format readers: padding, letter runs, quoted
// literals, and the error for a format that cannot be read.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Quillmoor::Lanefall::Helpers::FormatText {

// Throws std::invalid_argument: invalid <kind> format "<format>".
[[noreturn]] void BadFormat(std::string_view kind, std::string_view format);
// The value in decimal with at least `digits` digits (the sign, if any, before them).
std::string Padded(long long value, int digits);
// How many times the letter at `at` repeats from there.
std::size_t RepeatCount(std::string_view format, std::size_t at);
// Appends the quoted text starting at the quote `at` (backslash escapes inside); returns the
// characters consumed. An unterminated quote is a BadFormat of `kind`.
std::size_t AppendQuoted(std::string_view kind, std::string_view format, std::size_t at, std::string& out);

}  // namespace Quillmoor::Lanefall::Helpers::FormatText

/*
 * Helpers that read a format string from a given position and leave it to the caller to advance by
 * the returned count; a malformed format ends in an exception.
 */
#include "game/Tools/FormatText.h"

#include <cstdlib>
#include <stdexcept>

namespace Quillmoor::Lanefall::Helpers::FormatText {

void BadFormat(std::string_view kind, std::string_view format) {
    throw std::invalid_argument("invalid " + std::string(kind) + " format \"" + std::string(format) + "\"");
}

std::string Padded(long long value, int digits) {
    // The sign is left out of the width: -5 with 2 digits gives "-05".
    std::string text = std::to_string(std::llabs(value));
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

std::size_t RepeatCount(std::string_view format, std::size_t at) {
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at]) ++end;
    return end - at;
}

std::size_t AppendQuoted(std::string_view kind, std::string_view format, std::size_t at, std::string& out) {
    char quote = format[at];
    std::size_t i = at + 1;
    while (i < format.size() && format[i] != quote) {
        // The increment steps past the backslash, so the next character is copied even when it is
        // the quote.
        if (format[i] == '\\' && ++i >= format.size()) BadFormat(kind, format);
        out += format[i++];
    }
    if (i >= format.size()) BadFormat(kind, format);
    // Both quotes count: 'GMT' returns 5 and appends 3 characters.
    return i + 1 - at;
}

}  // namespace Quillmoor::Lanefall::Helpers::FormatText

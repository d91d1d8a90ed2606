// UTF-8 text seen the way the platform's text APIs see it: lengths in UTF-16 code units, the
// ASCII encoding's '?' for every other character, and U+FFFD for byte sequences that are not UTF-8.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Quillmoor::Lanefall::Helpers {

class Utf8 {
public:
    // UTF-16 code units of the text: characters beyond U+FFFF count twice.
    static std::size_t Utf16Length(std::string_view text);
    // ASCII bytes of the text; every non-ASCII character (or stray byte) becomes one '?'.
    static std::string ToAscii(std::string_view text);
    // The text with every ill-formed sequence replaced by U+FFFD.
    static std::string Sanitize(std::string_view bytes);
};

}  // namespace Quillmoor::Lanefall::Helpers

// UTF-8 bytes to code points, for measuring, drawing and editing text: a malformed sequence
// becomes U+FFFD and decoding resumes at the next byte, so a stray byte costs one replacement
// glyph, never the rest.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class Utf8Decoder {
public:
    // The code point starting at byte `i` (< text.size()) and its length in bytes (1 when malformed).
    static char32_t Next(std::string_view text, std::size_t i, std::size_t& length);
    // Appends the code points of `text` to `out`.
    static void Append(std::string_view text, std::vector<char32_t>& out);
    static std::vector<char32_t> Decode(std::string_view text) {
        std::vector<char32_t> out;
        Append(text, out);
        return out;
    }
};

}  // namespace engine

// UTF-8 bytes to code points, for measuring and drawing text: a malformed sequence becomes U+FFFD
// and decoding resumes at the next byte, so a stray byte costs one replacement glyph, never the rest.
#pragma once
#include <string_view>
#include <vector>

namespace engine {

class Utf8Decoder {
public:
    // Appends the code points of `text` to `out`.
    static void Append(std::string_view text, std::vector<char32_t>& out);
    static std::vector<char32_t> Decode(std::string_view text) {
        std::vector<char32_t> out;
        Append(text, out);
        return out;
    }
};

}  // namespace engine

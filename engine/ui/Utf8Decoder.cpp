/*
 * Decodes UTF-8 by reading the lead byte's top bits for the number of continuation bytes, then
 * folding in six bits from each. Append walks a string by the length that Next reports.
 */
#include "engine/ui/Utf8Decoder.h"

namespace engine {

char32_t Utf8Decoder::Next(std::string_view s, std::size_t i, std::size_t& length) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // Stays 1 on both failure returns, so Append moves on after a bad byte.
    length = 1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return 0xFFFD;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c >> 6) != 2) return 0xFFFD;
        cp = (cp << 6) | (c & 0x3F);
    }
    length = static_cast<std::size_t>(extra) + 1;
    return cp;
}

void Utf8Decoder::Append(std::string_view s, std::vector<char32_t>& out) {
    for (std::size_t i = 0, length = 0; i < s.size(); i += length) out.push_back(Next(s, i, length));
}

}  // namespace engine

/*
 * Converts bytes to Base64 text and back through a 24-bit block, three bytes to four characters.
 * Encode uses each six-bit slice as an index into kAlphabet. Decode shifts the values from
 * SextetOf back into a block and writes three bytes after every fourth character, then handles a
 * padded last group apart.
 */
#include "protocol/Base64.h"

#include <algorithm>

#include "protocol/MalformedText.h"

namespace Quillmoor::Lanefall::Protocol {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        // Without the cast through unsigned char, a byte of 0x80 or above could sign-extend over
        // the higher bits.
        unsigned block = static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << 16;
        if (n > 1) block |= static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (n > 2) block |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(block >> 18) & 63];
        out += kAlphabet[(block >> 12) & 63];
        out += n > 1 ? kAlphabet[(block >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[block & 63] : '=';
    }
    return out;
}

std::string Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) throw MalformedText("its length is not a multiple of four");
    // Counting stops at two, so a third "=" reaches the loop and is refused there.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned block = 0;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const int sextet = SextetOf(text[i]);
        if (sextet < 0) throw MalformedText(text[i] == '=' ? "padding before the end" : "a character outside the alphabet");
        block = (block << 6) | static_cast<unsigned>(sextet);
        if (i % 4 == 3) {
            out += static_cast<char>((block >> 16) & 0xFF);
            out += static_cast<char>((block >> 8) & 0xFF);
            out += static_cast<char>(block & 0xFF);
            block = 0;
        }
    }
    // Two sextets hold 12 bits, and the low four are dropped: "TQ==" gives 19 * 64 + 16 = 1232,
    // and 1232 >> 4 is 77, "M".
    if (padding == 2) out += static_cast<char>((block >> 4) & 0xFF);
    if (padding == 1) {
        out += static_cast<char>((block >> 10) & 0xFF);
        out += static_cast<char>((block >> 2) & 0xFF);
    }
    return out;
}

}  // namespace Quillmoor::Lanefall::Protocol

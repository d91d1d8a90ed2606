#include "server/api/src/Envelope.h"

#include <array>

#include "protocol/Base64.h"
#include "server/api/src/ApiError.h"

namespace Quillmoor::Lanefall::Api {

namespace {
constexpr const char* kNotBase64 = "body is not Base64";

// 0-63 for the standard alphabet, 64 for anything else ("=" included: the padding is taken off first).
constexpr std::array<unsigned char, 256> kSextets = [] {
    std::array<unsigned char, 256> table{};
    table.fill(64);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (unsigned char i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;
    return table;
}();

// Protocol::Base64::Decode's rules (a multiple of four, at most two "=" and only at the end, the
// unused bits of the last sextet ignored), a quad at a time into a buffer sized up front: every
// request body goes through here, and the character-by-character version showed in profiles.
std::string DecodeBase64(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) throw ApiError(kNotBase64);
    std::size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
    const std::size_t quads = text.size() / 4 - (padding > 0 ? 1 : 0);
    std::string out(text.size() / 4 * 3, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    char* write = out.data();
    for (std::size_t q = 0; q < quads; ++q, in += 4) {
        const unsigned a = kSextets[in[0]], b = kSextets[in[1]], c = kSextets[in[2]], d = kSextets[in[3]];
        if ((a | b | c | d) & 64) throw ApiError(kNotBase64);
        const unsigned block = a << 18 | b << 12 | c << 6 | d;
        *write++ = static_cast<char>(block >> 16);
        *write++ = static_cast<char>(block >> 8);
        *write++ = static_cast<char>(block);
    }
    if (padding > 0) {
        const unsigned a = kSextets[in[0]], b = kSextets[in[1]], c = padding == 1 ? kSextets[in[2]] : 0;
        if ((a | b | c) & 64) throw ApiError(kNotBase64);
        const unsigned block = a << 18 | b << 12 | c << 6;
        *write++ = static_cast<char>(block >> 16);
        if (padding == 1) *write++ = static_cast<char>(block >> 8);
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
    return out;
}
}  // namespace

std::string Envelope::Decode(std::string_view body) const {
    const std::size_t n = body.size(), tail = envelope_.tail(), head = envelope_.head();
    if (n < tail + head) throw ApiError("body too short");
    const std::string text = Protocol::ApiEnvelope::Unrotate(body, tail, head);
    return DecodeBase64(text);
}

std::string Envelope::Base64Encode(std::string_view bytes) { return Protocol::Base64::Encode(bytes); }

std::string Envelope::Base64Decode(std::string_view text) { return DecodeBase64(text); }

}  // namespace Quillmoor::Lanefall::Api

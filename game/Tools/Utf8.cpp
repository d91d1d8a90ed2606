#include "game/Tools/Utf8.h"

namespace Quillmoor::Lanefall::Helpers {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

unsigned char ByteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The bytes at `at` that belong to one sequence: all of it when it is well-formed (`complete`),
// otherwise its longest valid beginning, at least one byte.
std::size_t Prefix(std::string_view text, std::size_t at, bool& complete) {
    unsigned char lead = ByteAt(text, at);
    complete = lead < 0x80;
    if (complete) return 1;
    std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0) return 1;
    // The second byte's range rules out overlong forms, surrogates and values above U+10FFFF.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    std::size_t matched = 1;
    for (; matched < length && at + matched < text.size(); ++matched) {
        unsigned char b = ByteAt(text, at + matched);
        if (b < (matched == 1 ? low : 0x80) || b > (matched == 1 ? high : 0xBF)) break;
    }
    complete = matched == length;
    return matched;
}
}  // namespace

// An ill-formed sequence counts as the one U+FFFD that Sanitize puts in its place.
std::size_t Utf8::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        bool complete = false;
        std::size_t length = Prefix(text, i, complete);
        units += complete && length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

std::string Utf8::ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool complete = false;
        std::size_t length = Prefix(text, i, complete);
        out += complete && length == 1 ? text[i] : '?';
        i += length;
    }
    return out;
}

std::string Utf8::Sanitize(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        bool complete = false;
        std::size_t length = Prefix(bytes, i, complete);
        if (complete) out += bytes.substr(i, length);
        else out += kReplacement;
        i += length;
    }
    return out;
}

}  // namespace Quillmoor::Lanefall::Helpers

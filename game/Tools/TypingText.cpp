#include "game/Tools/TypingText.h"

namespace Quillmoor::Lanefall::Helpers {

namespace {
// The length of the colour tag at `at`, or 0 when no tag starts there.
std::size_t TagAt(std::string_view text, std::size_t at) {
    if (text[at] != '<') return 0;
    const std::string_view rest = text.substr(at);
    if (!rest.starts_with("<color") && !rest.starts_with("</color")) return 0;
    const std::size_t end = rest.find('>');
    return end == std::string_view::npos ? 0 : end + 1;
}

// The bytes of the UTF-8 sequence that starts with `lead` (a stray byte counts as one).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Walks the text, stopping before the character after the first `characters` (npos: to the end);
// returns the byte offset and sets `counted` to the characters passed.
std::size_t Walk(std::string_view text, std::size_t characters, std::size_t& counted) {
    std::size_t at = 0;
    counted = 0;
    while (at < text.size()) {
        if (const std::size_t tag = TagAt(text, at)) {
            at += tag;
            continue;
        }
        if (counted == characters) break;
        at += SequenceLength(static_cast<unsigned char>(text[at]));
        ++counted;
    }
    return at < text.size() ? at : text.size();
}
}  // namespace

std::size_t TypingText::Length(std::string_view text) {
    std::size_t counted = 0;
    Walk(text, std::string_view::npos, counted);
    return counted;
}

std::string TypingText::Prefix(std::string_view text, std::size_t characters) {
    std::size_t counted = 0;
    return std::string(text.substr(0, Walk(text, characters, counted)));
}

}  // namespace Quillmoor::Lanefall::Helpers

// A line typed out character by character: how many characters it shows, and the part of it that
// shows the first n of them. Characters are UTF-8 code points (a Cyrillic letter counts once), and
// the colour tags of rich text ("<color=...>", "</color>") are not characters: a part keeps every
// tag before its cut whole, so a word being typed already has its colour.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Quillmoor::Lanefall::Helpers {

class TypingText {
public:
    static std::size_t Length(std::string_view text);
    // The text up to its `characters`-th character; the whole text when it has no more.
    static std::string Prefix(std::string_view text, std::size_t characters);
};

}  // namespace Quillmoor::Lanefall::Helpers

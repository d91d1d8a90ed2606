/*
 * Checks that TypingText measures and cuts text by characters, where a multi-byte UTF-8 letter
 * counts once and a complete colour tag counts as nothing.
 */
#include <gtest/gtest.h>

#include "game/Tools/TypingText.h"

namespace Quillmoor::Lanefall::Helpers::test {
namespace {

TEST(TypingText, CountsCharactersNotBytesNorColourTags) {
    struct Case {
        const char* text;
        std::size_t length;
    };
    // Only a closed colour tag is free: "<b>x</b>" counts all 8 characters, and "<color=red"
    // without its bracket counts all 10.
    for (auto c : {Case{"", 0}, Case{"Next", 4}, Case{"Далее", 5}, Case{"a<color=#f2c14e>bc</color>d", 4},
                   Case{"<color=red>", 0}, Case{"a < b", 5}, Case{"<b>x</b>", 8}, Case{"<color=red", 10}})
        EXPECT_EQ(TypingText::Length(c.text), c.length) << c.text;
}

TEST(TypingText, APrefixEndsOnACharacterAndKeepsTheTagsBeforeItsCut) {
    struct Case {
        const char* text;
        std::size_t characters;
        const char* prefix;
    };
    // A prefix runs on through tags that directly follow its last counted character, so three
    // characters of the tagged text include the closing tag. Asking for more than there is gives
    // the whole text.
    for (auto c : {Case{"Next", 0, ""}, Case{"Next", 2, "Ne"}, Case{"Next", 9, "Next"}, Case{"Далее", 2, "Да"},
                   Case{"a<color=#f2c14e>bc</color>d", 1, "a<color=#f2c14e>"},
                   Case{"a<color=#f2c14e>bc</color>d", 2, "a<color=#f2c14e>b"},
                   Case{"a<color=#f2c14e>bc</color>d", 3, "a<color=#f2c14e>bc</color>"},
                   Case{"Ваша <color=#f2c14e>энергия</color>", 7, "Ваша <color=#f2c14e>эн"}})
        EXPECT_EQ(TypingText::Prefix(c.text, c.characters), c.prefix) << c.text << " / " << c.characters;
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Helpers::test

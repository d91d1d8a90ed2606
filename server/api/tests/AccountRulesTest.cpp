/*
 * Runs tables of inputs through the rules for e-mail addresses, user names, passwords and
 * case-folded keys. Each check returns an optional reason: an empty result means accepted, a text
 * says why the input was refused. The tables set accepted inputs beside near misses, so a rule
 * that becomes looser or stricter shows up as a failing row. Several refusal texts are compared
 * word for word, so rewording one breaks these tests too.
 */
#include <gtest/gtest.h>

#include "server/api/src/AccountRules.h"

namespace Quillmoor::Lanefall::Api {
namespace {

TEST(AccountRulesTest, EmailAddresses) {
    struct Case { std::string email; bool ok; };
    // The long rows probe size: 65 characters before the @ are refused, and so is an address of 2
    // + 250 + 3 = 255 bytes.
    const Case cases[] = {
        {"a@b.co", true}, {"g123_guest@guest.lanefall.local", true}, {"First.Last+tag@sub.example.org", true},
        {"", false}, {"plain", false}, {"a@@b.co", false}, {"a@b@c.co", false}, {"@b.co", false}, {"a@", false},
        {"a@nodot", false}, {"a@.b.co", false}, {"a@b.co.", false}, {"a@b..co", false}, {"a b@c.co", false},
        {"a@b_c.co", false}, {std::string(65, 'x') + "@b.co", false}, {"x@" + std::string(250, 'b') + ".co", false},
        {"\xd0\xb0@b.co", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!AccountRules::CheckEmail(c.email), c.ok) << c.email;
}

TEST(AccountRulesTest, UserNames) {
    struct Case { std::string name; bool ok; };
    // Lengths run from 3 to 48 characters: "ab" and 49 letters fail, "abc" and 48 letters pass.
    // The last three rows are ill-formed UTF-8: a stray byte, an overlong slash and an encoded
    // surrogate.
    const Case cases[] = {
        {"abc", true}, {"Player_g1234567890123456789", true}, {"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd", true},
        {std::string(48, 'a'), true}, {"ab", false}, {std::string(49, 'a'), false}, {"two words", false},
        {"tab\there", false}, {"nb\xc2\xa0sp", false}, {"<script>", false}, {"a/b/c", false}, {"me@home", false},
        {"bad\xff", false}, {"\xc0\xafxx", false}, {"\xed\xa0\x80xx", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!AccountRules::CheckUsername(c.name), c.ok) << c.name;
}

TEST(AccountRulesTest, UserNamesRefuseInvisibleDirectionStackedAndMixedScriptCharacters) {
    struct Case { std::string name; const char* reason; };
    const Case cases[] = {
        {"ab\u202Ecd", "user name has invisible or direction characters"},      // right-to-left override
        {"ab\u2066cd\u2069", "user name has invisible or direction characters"},  // isolate
        {"ab\u3164cd", "user name has invisible or direction characters"},      // Hangul filler
        {"\u3164\u3164\u3164", "user name has invisible or direction characters"},
        {"abc\U000E0041\U000E007F", "user name has invisible or direction characters"},  // tag characters
        {"ab\u2060cd", "user name has invisible or direction characters"},      // word joiner
        {"ab\u00ADcd", "user name has invisible or direction characters"},      // soft hyphen
        {"ab\uE000cd", "user name has invisible or direction characters"},      // private use
        {"ze\u0301\u0302\u0303\u0304ro", "user name has stacked accents"},
        {"\u0301abc", "user name has stacked accents"},
        {"p\u0430ypal", "user name mixes alphabets in one word"},              // Cyrillic a among Latin
        {"\u0391lpha", "user name mixes alphabets in one word"},               // Greek capital alpha
    };
    // An accepted name turns into "accepted", which equals none of the reasons, so a missing
    // refusal fails its row.
    for (const Case& c : cases) EXPECT_EQ(AccountRules::CheckUsername(c.name).value_or("accepted"), c.reason) << c.name;
    // Alphabets are compared within a word: the underscore parts Cyrillic or Hiragana from the
    // Latin "g12345". Han with Katakana in one word passes, and so does a single accent.
    for (const char* name : {"\u0418\u0432\u0430\u043d_g12345", "\u305f\u308d\u3046_g12345",
                                   "\u6771\u4eac\u30bf\u30ef\u30fc", "Caf\u00e9", "Cafe\u0301", "Zo\u00eb99",
                                   "\u0939\u093f\u0928\u094d\u0926\u0940"})
        EXPECT_EQ(AccountRules::CheckUsername(name), std::nullopt) << name;
}

TEST(AccountRulesTest, NamesAreJudgedAndStoredInNfkc) {
    // Full-width letters and the "fi" ligature are the plain letters in NFKC.
    EXPECT_EQ(AccountRules::NormalizeName("\uff21\uff4e\uff4e"), "Ann");
    EXPECT_EQ(AccountRules::NormalizeName("\ufb01sh"), "fish");
    EXPECT_EQ(AccountRules::NormalizeName("Cafe\u0301"), "Caf\u00e9");
    // Ill-formed UTF-8 comes back unchanged, so CheckUsername can still refuse it afterwards.
    EXPECT_EQ(AccountRules::NormalizeName("bad\xff"), "bad\xff");
}

TEST(AccountRulesTest, CommonAndBlankPasswordsAreRefused) {
    // The NUL password needs the count constructor, because a string built from a literal would
    // end at its first NUL.
    for (const std::string& password : {std::string("123456"), std::string("Password"), std::string("QWERTY123"),
                                       std::string("      "), std::string(6, '\0'), std::string("\t\t\t\t\t\t"),
                                       std::string("\u3000\u3000\u3000\u3000\u3000\u3000"), std::string("zzzzzzzz")})
        EXPECT_NE(AccountRules::CheckPassword(password), std::nullopt) << password;
    // Blank input gets its own reason, not the one for easy guesses.
    EXPECT_EQ(AccountRules::CheckPassword("      ").value_or(""), "password must not be only spaces");
    EXPECT_EQ(AccountRules::CheckPassword("123456").value_or(""), "password is too easy to guess");
    for (const char* password : {"hunter22", "correct horse", "1234567a", "secret-1"})
        EXPECT_EQ(AccountRules::CheckPassword(password), std::nullopt) << password;
}

TEST(AccountRulesTest, PasswordsCountCharactersNotBytes) {
    EXPECT_TRUE(AccountRules::CheckPassword("abcdef") == std::nullopt);
    // Six characters pass and five fail, which fixes the minimum at six.
    EXPECT_FALSE(AccountRules::CheckPassword("abcde") == std::nullopt);
    // Five Cyrillic letters are ten bytes but still too short.
    EXPECT_FALSE(AccountRules::CheckPassword("\xd0\xb0\xd0\xb1\xd0\xb2\xd0\xb3\xd0\xb4") == std::nullopt);
    EXPECT_FALSE(AccountRules::CheckPassword(std::string(129, 'p')) == std::nullopt);
}

TEST(AccountRulesTest, KeysFoldAsciiLetterCaseOnly) {
    EXPECT_EQ(AccountRules::Key("Ann@Example.COM"), "ann@example.com");
    // The Cyrillic capital is kept, so names differing only in the case of such a letter get
    // different keys.
    EXPECT_EQ(AccountRules::Key("\xd0\x98van"), "\xd0\x98van");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api

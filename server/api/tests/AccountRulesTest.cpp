#include <gtest/gtest.h>

#include "server/api/src/AccountRules.h"

namespace Quillmoor::Lanefall::Api {
namespace {

TEST(AccountRulesTest, EmailAddresses) {
    struct Case { std::string email; bool ok; };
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
    const Case cases[] = {
        {"abc", true}, {"Player_g1234567890123456789", true}, {"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd", true},
        {std::string(48, 'a'), true}, {"ab", false}, {std::string(49, 'a'), false}, {"two words", false},
        {"tab\there", false}, {"nb\xc2\xa0sp", false}, {"<script>", false}, {"a/b/c", false}, {"me@home", false},
        {"bad\xff", false}, {"\xc0\xafxx", false}, {"\xed\xa0\x80xx", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!AccountRules::CheckUsername(c.name), c.ok) << c.name;
}

TEST(AccountRulesTest, PasswordsCountCharactersNotBytes) {
    EXPECT_TRUE(AccountRules::CheckPassword("abcdef") == std::nullopt);
    EXPECT_FALSE(AccountRules::CheckPassword("abcde") == std::nullopt);
    // Five Cyrillic letters are ten bytes but still too short.
    EXPECT_FALSE(AccountRules::CheckPassword("\xd0\xb0\xd0\xb1\xd0\xb2\xd0\xb3\xd0\xb4") == std::nullopt);
    EXPECT_FALSE(AccountRules::CheckPassword(std::string(129, 'p')) == std::nullopt);
}

TEST(AccountRulesTest, KeysFoldAsciiLetterCaseOnly) {
    EXPECT_EQ(AccountRules::Key("Ann@Example.COM"), "ann@example.com");
    EXPECT_EQ(AccountRules::Key("\xd0\x98van"), "\xd0\x98van");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api

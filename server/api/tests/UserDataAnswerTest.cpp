#include <gtest/gtest.h>

#include "server/api/src/UserDataAnswer.h"

namespace Quillmoor::Lanefall::Api {
namespace {

// The answer written by hand must be exactly the document's dump, for plain texts and for the
// ones that need escaping (quotes of the JSON texts, UTF-8 names, control characters, bytes that
// are not UTF-8).
TEST(UserDataAnswerTest, TheWrittenTextIsTheDocumentsDump) {
    UserDataAnswer plain;
    plain.email = "ann@example.com";
    plain.username = "ann";
    plain.selected = "[1,2]";
    plain.tutorial = "[]";
    plain.confirmed = 1;
    plain.coins = 500;
    plain.gems = -3;
    plain.lastAdSpin = 1'900'000'123'456LL;
    plain.owned = {1, 2, 40};
    UserDataAnswer escaped = plain;
    escaped.username = "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd_g123";
    escaped.selected = R"(["a\"b"])";
    escaped.tutorial = std::string("[\"tab\t nul") + std::string(1, '\0') + "\x7f\"]";
    escaped.email = "broken\xff@example.com";
    UserDataAnswer empty;
    for (const UserDataAnswer& answer : {plain, escaped, empty})
        EXPECT_EQ(answer.Text(), answer.Document().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api

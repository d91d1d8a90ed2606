#include <gtest/gtest.h>

#include "server/api/src/EnvelopeJson.h"

namespace Quillmoor::Lanefall::Api {
namespace {

// The shortcut for the common shape must give exactly the parser's document, and every near miss
// must still go to the parser.
TEST(EnvelopeJsonTest, GivesWhatTheParserGivesForTheCommonShapeAndEveryNearMiss) {
    const std::string token = "eyJhbGciOiJIUzI1NiJ9.eyJpc3MiOiJsYW5lZmFsbCJ9.c2lnbmF0dXJl-_";
    const std::string cases[] = {
        R"({"api":"GetUserData","data":{"token":")" + token + R"("}})",
        R"({"api":"","data":{"token":""}})",
        R"({"api":"GetUserData","data":{"token":"a b c"}})",
        R"({"api":"GetUserData","data":{"token":"a\"b"}})",
        R"({"api":"GetUserData","data":{"token":"a\\b"}})",
        R"({"api":"GetUserData","data":{"token":"a\u0000b"}})",
        R"({"api":"Get\"UserData","data":{"token":"t"}})",
        R"({"api":"GetUserData","data":{"token":"t","skillId":3}})",
        R"({"api":"GetUserData","data":{"token":"t"},"api":"SignOut"})",
        R"({"api":"GetUserData","data":{"token":"t"}} )",
        R"( {"api":"GetUserData","data":{"token":"t"}})",
        R"({"api": "GetUserData","data":{"token":"t"}})",
        R"({"api":"GetUserData","data":{"token":"t"})",
        R"({"api":"GetUserData","data":{"token":"t"}}})",
        R"({"api":"GetUserData","data":{"token":"t","data":{"token":"u"}}})",
        R"({"api":"A","data":{"token":"B","data":{"token":"C"}})",
        R"({"api":"GetUserData","data":null})",
        std::string(R"({"api":"GetUserData","data":{"token":"a)") + "\x01" + R"(b"}})",
        std::string(R"({"api":"GetUserData","data":{"token":"a)") + "\x7f" + R"(b"}})",
        std::string(R"({"api":"GetUserData","data":{"token":")") + "\xd0\x98" + R"("}})",
        std::string(R"({"api":"GetUserData","data":{"token":")") + "\xff" + R"("}})",
        std::string(R"({"api":"GetUserData","data":{"token":"t"}})") + std::string(1, '\0'),
        "",
        "not json",
    };
    for (const std::string& text : cases) {
        const nlohmann::json expected = nlohmann::json::parse(text, nullptr, false);
        const nlohmann::json got = EnvelopeJson::Parse(text);
        EXPECT_EQ(got.is_discarded(), expected.is_discarded()) << text;
        if (!expected.is_discarded()) {
            EXPECT_EQ(got, expected) << text;
        }
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api

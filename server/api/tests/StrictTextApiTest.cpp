// Text fields that are not free text refuse control characters, NUL among them, on both engines
// alike; what is validated is what is stored.
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;
using namespace std::string_literals;

class StrictTextApiTest : public BackendTest {
protected:
    StrictTextApiTest() : token(server.NewPlayer("ann")) {}

    json SetUserData(const std::string& tutorial, const std::string& pushId = "") {
        return server.Call("SetUserData", {{"token", token}, {"skills", "[1,2]"}, {"avatar", 1},
                                           {"pushNotificationUserId", pushId}, {"notificationsEnabled", 1},
                                           {"tutorialStatus", tutorial}});
    }

    TestServer server{GetParam()};
    std::string token;
};

TEST_P(StrictTextApiTest, ControlCharactersAreRefusedInEveryFieldThatIsNotFreeText) {
    struct Case { std::string api; json data; std::string reason; };
    const Case cases[] = {
        {"SignIn", {{"email", "ann@example.com\0junk"s}, {"password", "secret-ann"}}, "field email has control characters"},
        {"SignIn", {{"email", "ann@example.com"}, {"password", "secret-ann\0"s}}, "field password has control characters"},
        {"GetUserData", {{"token", token + "\0junk"s}}, "field token has control characters"},
        {"GetUserData", {{"token", token + "\x7f"}}, "field token has control characters"},
        {"SetUserData", {{"token", token}, {"skills", "[1,2]"}, {"avatar", 1}, {"pushNotificationUserId", "id\xc2\x85x"},
                         {"notificationsEnabled", 1}, {"tutorialStatus", "[]"}},
         "field pushNotificationUserId has control characters"},
        {"SetUserData", {{"token", token}, {"skills", "[1,2]"}, {"avatar", 1}, {"pushNotificationUserId", ""},
                         {"notificationsEnabled", 1}, {"tutorialStatus", "[]\0junk"s}},
         "field tutorialStatus has control characters"},
        {"RegisterEvent", {{"token", token}, {"type", "Menu"}, {"actionType", "FindMatch"}, {"additionalData", "{}\0x"s}},
         "field additionalData has control characters"},
        {"RegisterMatch", {{"token", token}, {"type", "Training\n"}, {"status", "Begins"}, {"players", "[]"}},
         "field type has control characters"},
        {"SignUp", {{"email", "bob@example.com"}, {"username", "bob\tby"}, {"password", "secret-bob"}},
         "field username has control characters"},
        {"SendMessage", {{"token", token}, {"message", "hi\0there"s}, {"targetType", "Global"}, {"target", ""}},
         "the message has control characters"},
    };
    for (const Case& c : cases) EXPECT_EQ(server.Call(c.api, c.data)["data"], c.reason) << c.api << " " << c.data.dump();
    // Nothing of it was stored.
    EXPECT_EQ(server.UserData(token)["data"]["TutorialStatus"], "[]");
    EXPECT_EQ(server.UserData(token)["data"]["Avatar"], 0);
}

TEST_P(StrictTextApiTest, JsonTextIsStoredAsItWasValidated) {
    ASSERT_EQ(SetUserData(R"([ {"id": 1, "passed": true} ])")["status"], true);
    EXPECT_EQ(server.UserData(token)["data"]["TutorialStatus"], R"([{"id":1,"passed":true}])");
    ASSERT_EQ(server.Call("RegisterEvent", {{"token", token}, {"type", "Menu"}, {"actionType", "FindMatch"},
                                            {"additionalData", R"({ "mode" : "Pvp" })"}})["status"], true);
    soci::session sql(server.server().database().pool());
    std::string stored;
    sql << "SELECT additional_data FROM events", soci::into(stored);
    EXPECT_EQ(stored, R"({"mode":"Pvp"})");
}

INSTANTIATE_TEST_SUITE_P(Db, StrictTextApiTest, BackendValues(), BackendName);

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

/*
 * Checks the profile that GetUserData returns and what SetUserData may change in it, on every
 * backend value. The fixture starts a server with a known starter profile and signs up one player,
 * whose token the calls carry. SetUserData begins from a complete valid request and overlays a
 * test's changes, so a refusal can be traced to the changed field. The tests then read the profile
 * back to see what was stored.
 */
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;

class ProfileApiTest : public BackendTest {
protected:
    // Keys in the changes replace the valid defaults and the rest stay, so a case names just the
    // field it is about.
    json SetUserData(const json& changes) {
        json data = {{"token", token}, {"skills", "[1,2]"}, {"avatar", 3}, {"pushNotificationUserId", "push-1"},
                     {"notificationsEnabled", 0}, {"tutorialStatus", R"([{"id":1,"passed":true}])"}};
        data.update(changes);
        return server.Call("SetUserData", data);
    }

    // Must be declared before token, whose initializer signs up on this server; members are
    // initialized in declaration order.
    TestServer server{GetParam(), [](ServerSettings& s, nlohmann::ordered_json&) {
        // The starter values are coins, gems, free spins and skills. The skills are deliberately
        // out of order: Skills keeps [2,1], while AvailableSkills comes back as [1,2].
        s.starter = {700, 9, 2, {2, 1}};
        s.tutorialStatusMaxBytes = 64;
    }};
    std::string token = server.NewPlayer("lea");
};

TEST_P(ProfileApiTest, ANewAccountHasTheStarterProfileInTheProtocolsShape) {
    const json answer = server.UserData(token);
    ASSERT_EQ(answer["status"], true) << answer.dump();
    const json& d = answer["data"];
    EXPECT_EQ(d["Email"], "lea@example.com");
    EXPECT_EQ(d["Username"], "lea");
    EXPECT_EQ(d["Coins"], 700);
    EXPECT_EQ(d["Gems"], 9);
    EXPECT_EQ(d["FreeSpinWheelAmount"], 2);
    EXPECT_EQ(d["Rank"], 0);
    EXPECT_EQ(d["LastAdSpinWheelDate"], 0);
    EXPECT_EQ(d["Skills"], "[2,1]");
    EXPECT_EQ(d["AvailableSkills"], "[1,2]");
    EXPECT_EQ(d["TutorialStatus"], "[]");
    const std::map<std::string, json::value_t> shape = {
        {"Email", json::value_t::string}, {"Username", json::value_t::string}, {"Confirmed", json::value_t::number_integer},
        {"Rank", json::value_t::number_integer}, {"Avatar", json::value_t::number_integer},
        {"Coins", json::value_t::number_integer}, {"Gems", json::value_t::number_integer},
        {"FreeSpinWheelAmount", json::value_t::number_integer}, {"LastAdSpinWheelDate", json::value_t::number_integer},
        {"NotificationsEnabled", json::value_t::number_integer}, {"Skills", json::value_t::string},
        {"AvailableSkills", json::value_t::string}, {"Missions", json::value_t::string},
        {"Achievements", json::value_t::string}, {"TutorialStatus", json::value_t::string}};
    // With the loop below, the equal size also catches a field that was added to the answer but is
    // not in the table.
    EXPECT_EQ(d.size(), shape.size());
    // The reader reports non-negative numbers as unsigned; both are integers.
    for (const auto& [name, type] : shape)
        EXPECT_TRUE(type == json::value_t::string ? d[name].is_string() : d[name].is_number_integer()) << name;
}

TEST_P(ProfileApiTest, SetUserDataStoresTheWritableFieldsOnly) {
    ASSERT_EQ(SetUserData({{"skills", "[1]"}})["status"], true);
    const json d = server.UserData(token)["data"];
    EXPECT_EQ(d["Skills"], "[1]");
    EXPECT_EQ(d["Avatar"], 3);
    EXPECT_EQ(d["NotificationsEnabled"], 0);
    EXPECT_EQ(d["TutorialStatus"], R"([{"id":1,"passed":true}])");
    EXPECT_EQ(d["Coins"], 700);
    // Null texts (the client's unset strings) are accepted as empty.
    EXPECT_EQ(SetUserData({{"pushNotificationUserId", nullptr}, {"tutorialStatus", nullptr}})["status"], true);
    // An empty tutorial status reads back as an empty JSON array, so a reader can still parse it.
    EXPECT_EQ(server.UserData(token)["data"]["TutorialStatus"], "[]");
}

TEST_P(ProfileApiTest, SetUserDataRefusesInvalidValuesAndKeepsThePreviousData) {
    // Stores a valid profile first, which the end of the test compares against.
    ASSERT_EQ(SetUserData(json::object())["status"], true);
    struct Case { json change; const char* reason; };
    // Some cases fix the order of checks: [1,7,8,9,10,11,12] also names skills the player lacks,
    // yet the count is the reason given. The 65 spaces are one over the 64 bytes set in the
    // fixture.
    const Case cases[] = {
        {{{"skills", "[1,3]"}}, "skill 3 is not owned"},
        {{{"skills", "[1,1]"}}, "a skill is selected twice"},
        {{{"skills", "1,2"}}, "skills must be a JSON array of skill ids"},
        {{{"skills", "[1,7,8,9,10,11,12]"}}, "too many skills selected"},
        {{{"avatar", 13}}, "avatar out of range"},
        {{{"avatar", -1}}, "avatar out of range"},
        {{{"avatar", "2"}}, "field avatar must be a 32-bit integer"},
        {{{"notificationsEnabled", 2}}, "notificationsEnabled must be 0 or 1"},
        {{{"tutorialStatus", std::string(65, ' ')}}, "tutorialStatus is too long"},
        {{{"tutorialStatus", "{\"id\":1}"}}, "tutorialStatus must be a JSON array"},
        {{{"pushNotificationUserId", std::string(129, 'p')}}, "pushNotificationUserId is too long"},
    };
    for (const Case& c : cases) EXPECT_EQ(SetUserData(c.change)["data"], c.reason) << c.change.dump();
    // Had a refused call stored part of its values, these would differ from the valid request.
    const json d = server.UserData(token)["data"];
    EXPECT_EQ(d["Skills"], "[1,2]");
    EXPECT_EQ(d["Avatar"], 3);
}

// SetUserData gets none of its own fields here and must still answer "invalid token", so the token
// is checked before they are. The skillId is there for BuySkill.
TEST_P(ProfileApiTest, ProfileCallsNeedAValidToken) {
    for (const char* api : {"GetUserData", "SetUserData", "BuySkill", "VerifyToken", "SignOut"})
        EXPECT_EQ(server.Call(api, {{"token", token + "x"}, {"skillId", 3}})["data"], "invalid token") << api;
}

INSTANTIATE_TEST_SUITE_P(Db, ProfileApiTest, BackendValues(), BackendName);

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

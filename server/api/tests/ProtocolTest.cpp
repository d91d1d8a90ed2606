/*
 * Tests the request envelope and the general rules of the /api route, below the level of any
 * single call. Raw bodies go through FailureReason, which checks the failure's exact form before
 * returning its reason, while well-formed calls go through the test server's own helper. The last
 * tests read the game configuration over the API and edit its file while the server runs.
 */
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

class ProtocolTest : public ::testing::Test {
protected:
    // Posts a raw body; checks that the answer is a well-formed failure and returns its reason.
    std::string FailureReason(const std::string& body) {
        Connection connection(server.port());
        const HttpReply reply = connection.Request("POST", "/api", body);
        // A refused call is still HTTP 200; the failure is told only in the body.
        EXPECT_EQ(reply.status, 200);
        // The client recognises failures by exactly this prefix.
        EXPECT_EQ(reply.body.rfind(R"({"status":false,"data":")", 0), 0u) << reply.body;
        const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
        return answer.is_object() && answer["data"].is_string() ? answer["data"].get<std::string>() : "";
    }
    // Wraps any text with the server's own rotation settings, so that text which is not JSON can
    // get past the decoding and reach the later checks.
    std::string Encoded(const std::string& json) {
        const ServerSettings& s = server.server().settings();
        return Envelope(s.requestRotationTail, s.requestRotationHead).Encode(json);
    }

    TestServer server;
};

TEST_F(ProtocolTest, BodiesThatDoNotDecodeParseOrValidateFailWithAReason) {
    struct Case { std::string body; std::string reason; };
    // The cases follow a request inward: decoding, JSON, the envelope's members, then the call's
    // own fields. Base64 without the envelope's rotation is refused as not Base64, and the bytes
    // \xff\xfe are not valid UTF-8, so the JSON parser rejects them.
    const Case cases[] = {
        {"", "body too short"},
        {"%%%%%%%%%%%%", "body is not Base64"},
        {Envelope::Base64Encode(R"({"api":"GetGameConfig","data":null})"), "body is not Base64"},
        {Encoded("not json"), "body is not JSON"},
        {Encoded(R"(["api"])"), "request must be an object"},
        {Encoded(R"({"data":null})"), "missing field api"},
        {Encoded(R"({"api":7,"data":null})"), "field api must be a string"},
        {Encoded(R"({"api":"Nope","data":null})"), "unknown api"},
        {Encoded(R"({"api":"SignIn","data":"x"})"), "data must be an object"},
        {Encoded(R"({"api":"SignIn","data":{"email":"a@b.cd"}})"), "missing field password"},
        {Encoded(R"({"api":"BuySkill","data":{"token":5,"skillId":1}})"), "field token must be a string"},
        {Encoded(std::string(R"({"api":"SignIn","data":{"email":")") + "\xff\xfe" + R"(","password":"x"}})"), "body is not JSON"},
    };
    for (const Case& c : cases) EXPECT_EQ(FailureReason(c.body), c.reason) << c.body;
}

TEST_F(ProtocolTest, CallsNotOfferedAnswerStatusFalse) {
    for (const char* api : {"UpdateLeaderboardValue", "ReviewApp"}) {
        const auto answer = server.Call(api, nullptr);
        EXPECT_EQ(answer["status"], false) << api;
    }
}

// Covers both levels: the envelope's own members (API, Data) and the fields inside data (Email,
// USERNAME).
TEST_F(ProtocolTest, MemberNamesMatchInAnyLetterCase) {
    nlohmann::ordered_json envelope = {{"API", "SignUp"},
                                       {"Data", {{"Email", "case@example.com"}, {"USERNAME", "casey"}, {"password", "abcdef"}}}};
    Connection connection(server.port());
    const HttpReply reply = connection.Request("POST", "/api", server.Encode(envelope));
    EXPECT_EQ(nlohmann::json::parse(reply.body)["status"], true) << reply.body;
}

TEST_F(ProtocolTest, GetGameConfigAnswersTheDocumentAsJsonText) {
    const auto answer = server.Call("GetGameConfig", nullptr);
    ASSERT_EQ(answer["status"], true);
    ASSERT_TRUE(answer["data"].is_string());
    // The document arrives as a string inside the JSON answer, so it has to be parsed a second
    // time.
    const auto config = nlohmann::json::parse(answer["data"].get<std::string>());
    EXPECT_GE(config["characters"].size(), 2u);
    EXPECT_GE(config["skills"].size(), 3u);
    // The wheel must have exactly 8 elements; the other lists only need a minimum.
    EXPECT_EQ(config["wheelFortune"]["elements"].size(), 8u);
    EXPECT_GE(config["levels"].size(), 1u);
    EXPECT_GE(config["aiPlayers"].size(), 1u);
    for (const auto& skill : config["skills"]) {
        EXPECT_TRUE(skill["price"].is_number_integer());
        EXPECT_TRUE(skill["currency"] == "Coin" || skill["currency"] == "Gem");
    }
}

TEST_F(ProtocolTest, GameConfigChangesAreServedWithoutARestartAndBrokenEditsAreIgnored) {
    auto edit = [this](const std::string& text) {
        // Read before the write, so the new stamp is 2 seconds past the old one however quickly
        // the edits follow each other.
        const auto before = std::filesystem::last_write_time(server.gameConfigFile());
        std::ofstream(server.gameConfigFile()) << text;
        // Time stamps can be coarse: move this one forward so the change is always visible.
        std::filesystem::last_write_time(server.gameConfigFile(), before + std::chrono::seconds(2));
    };
    auto config = nlohmann::ordered_json::parse(server.Call("GetGameConfig", nullptr)["data"].get<std::string>());
    EXPECT_EQ(config["gameUnderMaintenance"], false);
    config["gameUnderMaintenance"] = true;
    config["appVersion"] = "9.9.9";
    edit(config.dump());
    // The very next call must already serve the edit.
    auto served = nlohmann::json::parse(server.Call("GetGameConfig", nullptr)["data"].get<std::string>());
    EXPECT_EQ(served["gameUnderMaintenance"], true);
    EXPECT_EQ(served["appVersion"], "9.9.9");

    // A file that does not parse leaves the last good configuration in use, so the version from
    // the first edit is still served.
    edit("{ broken");
    served = nlohmann::json::parse(server.Call("GetGameConfig", nullptr)["data"].get<std::string>());
    EXPECT_EQ(served["appVersion"], "9.9.9");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

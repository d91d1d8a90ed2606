#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Managers/NetworkManager.h"
#include "game/Settings/Settings.h"
#include "game/Tools/Base64.h"
#include "engine/core/World.h"
#include "plugins/http/NetworkResponse.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::APIServerRequest;
using Plugins::Networking::NetworkResponse;

// Undoes the rotation independently of the client: the first T characters go back to the end and
// the last H back to the front.
std::string Unrotate(const std::string& body, std::size_t tail, std::size_t head) {
    const std::size_t n = body.size();
    return body.substr(n - head) + body.substr(tail, n - tail - head) + body.substr(0, tail);
}

// A network manager whose sends are kept instead of posted, so a test can look at the envelope
// and hand the call's own callback a response.
class KeepingNetworkManager : public NetworkManager {
public:
    struct Sent {
        APIServerRequest request;
        JsonNode envelope;
        ApiCallback callback;
    };
    std::vector<Sent> sent;
    void SendEnvelope(APIServerRequest request, const JsonNode& envelope, ApiCallback callback) override {
        sent.push_back({request, envelope, std::move(callback)});
    }
};

struct Delivered {
    APIServerRequest request;
    bool success;
    std::string text;
};

class NetworkManagerTest : public ::testing::Test {
protected:
    engine::World world;
    void SetUp() override {
        Settings::Set("apiEndpointUrl", "http://127.0.0.1:9/api");
        Settings::Set("requestRotationTail", "7");
        Settings::Set("requestRotationHead", "3");
    }
    void TearDown() override { Settings::Reload(); }

    // A finished request as the request layer delivers it, carrying a call's parameters.
    static NetworkResponse Response(std::string body, std::string error, int code, APIServerRequest request, ApiCallback cb) {
        NetworkResponse response(std::move(body), std::move(error), 0, Plugins::Networking::NetworkEnumerators::RequestType::POST,
                                 {std::any(request), std::any(std::move(cb))});
        response.ResponseCode = code;
        return response;
    }
    static ApiCallback Into(std::vector<Delivered>& out) {
        return [&out](APIServerRequest r, bool s, const std::string& t) { out.push_back({r, s, t}); };
    }
};

TEST_F(NetworkManagerTest, GetGameConfigBodyIsTheKnownRotatedBase64OfTheNullEnvelope) {
    KeepingNetworkManager network;
    network.GetGameConfig({});
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_EQ(JsonSerializer::Dump(network.sent[0].envelope), R"({"api":"GetGameConfig","data":null})");
    // Computed outside this code base: Base64 "eyJhcGki...bnVsbH0=" with its last 7 and first 3 moved.
    EXPECT_EQ(network.EncryptRequestParameters(network.sent[0].envelope), "nVsbH0=hcGkiOiJHZXRHYW1lQ29uZmlnIiwiZGF0YSI6beyJ");
}

TEST_F(NetworkManagerTest, EveryBodyUnrotatesAndDecodesToTheCompactEnvelope) {
    KeepingNetworkManager network;
    network.GetGameConfig({});
    network.SignIn({"a@b.cd", "secret"}, {});
    SetUserDataRequestData user;
    user.token = "tok";
    user.skills = "[1,2]";
    user.avatar = 4;
    user.notificationsEnabled = 1;
    network.SetUserData(user, {});
    network.SpinWheel({{"tok"}, true}, {});
    network.SendMessage({{"tok"}, "héllo \"you\"", "Global", ""}, {});
    const char* expected[] = {
        R"({"api":"GetGameConfig","data":null})",
        R"({"api":"SignIn","data":{"email":"a@b.cd","password":"secret"}})",
        R"({"api":"SetUserData","data":{"token":"tok","skills":"[1,2]","avatar":4,"pushNotificationUserId":"","notificationsEnabled":1,"tutorialStatus":""}})",
        R"({"api":"SpinWheel","data":{"token":"tok","watchedAd":true}})",
        R"({"api":"SendMessage","data":{"token":"tok","message":"héllo \"you\"","targetType":"Global","target":""}})",
    };
    ASSERT_EQ(network.sent.size(), std::size(expected));
    for (std::size_t i = 0; i < network.sent.size(); ++i) {
        std::string body = network.EncryptRequestParameters(network.sent[i].envelope);
        EXPECT_EQ(Helpers::Base64::Decode(Unrotate(body, 7, 3)), expected[i]);
    }
}

TEST_F(NetworkManagerTest, TheSameEnvelopeUnderAnotherNameGivesAnotherBody) {
    KeepingNetworkManager network;
    network.SignOut({"tok"}, {});
    network.VerifyToken({"tok"}, {});
    ASSERT_EQ(network.sent.size(), 2u);
    EXPECT_EQ(network.sent[0].envelope["data"], network.sent[1].envelope["data"]);
    EXPECT_NE(network.EncryptRequestParameters(network.sent[0].envelope), network.EncryptRequestParameters(network.sent[1].envelope));
}

TEST(NetworkManagerRotation, MovesTheTailToTheFrontAndTheHeadToTheBack) {
    struct Case { const char* text; std::size_t tail, head; const char* rotated; };
    const Case cases[] = {
        {"abcdefghij", 7, 3, "defghijabc"}, {"abcdefghij", 2, 3, "ijdefghabc"}, {"abcdefghij", 0, 0, "abcdefghij"},
        {"abcdefghij", 4, 0, "ghijabcdef"}, {"abcdefghij", 0, 4, "efghijabcd"}, {"abc", 2, 1, "bca"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NetworkManager::CryptRequestData(c.text, c.tail, c.head), c.rotated) << c.text << " " << c.tail << "/" << c.head;
    EXPECT_THROW(NetworkManager::CryptRequestData("abcd", 3, 2), std::invalid_argument);
}

TEST(NetworkManagerStatus, OnlyAnEmptyBodyOrTheExactFailurePrefixFails) {
    struct Case { const char* body; bool failed; };
    const Case cases[] = {
        {"", true}, {R"({"status":false,"data":"no"})", true}, {R"({"status":false})", true},
        {R"({"status": false,"data":"no"})", false}, {R"( {"status":false})", false},
        {R"({"status":true,"data":"x"})", false}, {"not json", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NetworkManager::IsResponseStatusFailed(c.body), c.failed) << c.body;
}

TEST_F(NetworkManagerTest, EveryCallGoesByPostToTheOneEndpoint) {
    NetworkManager network;
    for (const auto& entry : Common::EnumNames<APIServerRequest>::entries) {
        EXPECT_EQ(network.Endpoint(entry.value).url, "http://127.0.0.1:9/api") << entry.name;
        EXPECT_EQ(network.Endpoint(entry.value).type, EndpointConfig::RequestType::POST) << entry.name;
    }
    EXPECT_FLOAT_EQ(network.DelayBetweenNetworkChecking(), 5.0f);
    EXPECT_TRUE(network.CheckingForInternetConnection());
    network.Dispose();
    EXPECT_FALSE(network.CheckingForInternetConnection());
}

TEST_F(NetworkManagerTest, FinishedRequestsBecomeCallbacksWithTheBodyOrTheErrorText) {
    struct Case { const char* body; const char* error; int code; bool success; const char* text; };
    const Case cases[] = {
        {R"({"status":true,"data":"tok"})", "", 200, true, R"({"status":true,"data":"tok"})"},
        {R"({"status":false,"data":"wrong password"})", "", 200, false, R"({"status":false,"data":"wrong password"})"},
        // Left to the caller's own status check.
        {R"({"status": false,"data":"wrong password"})", "", 200, true, R"({"status": false,"data":"wrong password"})"},
        {"", "", 200, false, ""},
        {"", "", 204, false, ""},
        {R"({"status":false,"data":"server error"})", "HTTP/1.1 500 Internal Server Error", 500, false, "HTTP/1.1 500 Internal Server Error"},
        {"", "Couldn't connect to server", 0, false, "Couldn't connect to server"},
    };
    NetworkManager network;
    for (const auto& c : cases) {
        std::vector<Delivered> got;
        network.NetworkResponseEventHandler(Response(c.body, c.error, c.code, APIServerRequest::SignIn, Into(got)));
        ASSERT_EQ(got.size(), 1u) << c.body;
        EXPECT_EQ(got[0].request, APIServerRequest::SignIn);
        EXPECT_EQ(got[0].success, c.success) << c.body << " " << c.code;
        EXPECT_EQ(got[0].text, c.text) << c.body << " " << c.code;
    }
    // Without a callback there is nobody to tell.
    network.NetworkResponseEventHandler(Response("{}", "", 200, APIServerRequest::SignOut, nullptr));
}

TEST_F(NetworkManagerTest, AnswersOfTheWrongShapeReachTheCallerAsFailures) {
    struct Case { const char* body; bool success; };
    const Case cases[] = {
        {R"({"status":true,"data":{"Email":"a@b.cd","Username":"ann","Coins":5,"LastAdSpinWheelDate":1700000000}})", true},
        {"<html>Bad gateway</html>", false},
        {R"([1,2])", false},
        {R"({"data":{}})", false},
        {R"({"Status":true,"Data":{"Coins":5}})", true},
        {R"({"status":"yes","data":{}})", false},
        {R"({"status":true,"data":"not a profile"})", false},
        {R"({"status":true,"data":{"Coins":"many"}})", false},
        // A refusal carries its reason, not a profile: the caller's status check handles it.
        {R"({"status": false,"data":"token expired"})", true},
    };
    KeepingNetworkManager network;
    for (const auto& c : cases) {
        network.sent.clear();
        std::vector<Delivered> got;
        network.GetUserData({{"tok"}}, Into(got));
        ASSERT_EQ(network.sent.size(), 1u);
        network.NetworkResponseEventHandler(Response(c.body, "", 200, APIServerRequest::GetUserData, network.sent[0].callback));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].success, c.success) << c.body;
        if (c.success) EXPECT_EQ(got[0].text, c.body);
        else EXPECT_NE(got[0].text.find("GetUserData"), std::string::npos) << got[0].text;
    }
}

TEST_F(NetworkManagerTest, CallsWhoseAnswerIsNotReadPassAnyBodyThrough) {
    KeepingNetworkManager network;
    std::vector<Delivered> got;
    network.VerifyToken({"tok"}, Into(got));
    network.ResetPassword({"a@b.cd"}, Into(got));
    for (auto& sent : network.sent)
        network.NetworkResponseEventHandler(Response("plain text", "", 200, sent.request, sent.callback));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].success);
    EXPECT_EQ(got[1].request, APIServerRequest::ResetPassword);
    EXPECT_TRUE(got[1].success);
}

TEST_F(NetworkManagerTest, ACallBeforeInitFailsAtOnce) {
    NetworkManager network;
    std::vector<Delivered> got;
    network.SignUp({"a@b.cd", "ann", "secret1"}, Into(got));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].success);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

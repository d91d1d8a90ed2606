/*
 * Tests the network manager without a server, from both ends of a call. On the way out, a subclass
 * keeps each envelope instead of posting it, and the encoded body is compared with fixed text or
 * undone by separate code. On the way in, finished responses are built by hand and given to the
 * response handler, which decodes them and runs the call's callback with a value, a refusal or a
 * failure. Decoding is also tested directly. The fixture sets the rotation counts that the
 * expected bodies rest on.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Managers/NetworkManager.h"
#include "game/Model/Api/ApiAnswer.h"
#include "game/Settings/Settings.h"
#include "game/Tools/Base64.h"
#include "engine/core/Log.h"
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
    // With T = 7 and H = 3, "FGHIJKLDEABC" gives "ABC" + "DE" + "FGHIJKL". The body must have at
    // least T + H characters; otherwise the unsigned subtraction wraps round.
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
    // Runs in place of the real send, so calls work before Init and nothing leaves the process.
    // The callback is kept and not run: a test delivers the answer itself, through
    // NetworkResponseEventHandler.
    void SendEnvelope(APIServerRequest request, const JsonNode& envelope, ApiCallback callback) override {
        sent.push_back({request, envelope, std::move(callback)});
    }
};

// Every log line of its lifetime at warning level and above, whatever the environment's level.
struct CapturedLog {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    // Member initialisers run before the constructor's body, so this reads the level before it is
    // changed there.
    engine::LogLevel before = engine::Log::Level();
    CapturedLog() {
        engine::Log::SetLevel(engine::LogLevel::Warning);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    ~CapturedLog() {
        // The sink refers to `lines`, so it has to be removed before this object ends.
        engine::Log::SetSink(nullptr);
        engine::Log::SetLevel(before);
    }
    std::vector<std::string> At(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [l, line] : lines)
            if (l == level) out.push_back(line);
        return out;
    }
};

struct Delivered {
    APIServerRequest request;
    ApiResult result;
};

class NetworkManagerTest : public ::testing::Test {
protected:
    engine::World world;
    void SetUp() override {
        Settings::Set("apiEndpointUrl", "http://127.0.0.1:9/api");
        Settings::Set("requestRotationTail", "7");
        Settings::Set("requestRotationHead", "3");
    }
    // Settings outlive a test, so they are reloaded to keep the values set above from reaching the
    // next one.
    void TearDown() override { Settings::Reload(); }

    // A finished request as the request layer delivers it, carrying a call's parameters.
    static NetworkResponse Response(std::string body, std::string error, int code, APIServerRequest request, ApiCallback cb) {
        // The request and its callback travel as one PendingCall inside a std::any; that type is
        // how the handler recognises a response as belonging to a call.
        NetworkResponse response(std::move(body), std::move(error), 0, Plugins::Networking::NetworkEnumerators::RequestType::POST,
                                 {std::any(NetworkManager::PendingCall{request, std::move(cb)})});
        response.ResponseCode = code;
        return response;
    }
    static ApiCallback Into(std::vector<Delivered>& out) {
        // Appends instead of overwriting, so a callback that ran twice would show in the size. The
        // vector must outlive the call.
        return [&out](APIServerRequest r, const ApiResult& result) { out.push_back({r, result}); };
    }
};

TEST_F(NetworkManagerTest, GetGameConfigBodyIsTheKnownRotatedBase64OfTheNullEnvelope) {
    KeepingNetworkManager network;
    // The braces stand for an empty callback: these tests look only at what is sent.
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
    // Fields left unset here are still sent, as empty strings, and the skills go out as a string
    // holding JSON text, not as an array.
    SetUserDataRequestData user;
    user.token = "tok";
    user.skills = "[1,2]";
    user.avatar = 4;
    user.notificationsEnabled = 1;
    network.SetUserData(user, {});
    network.SpinWheel({{"tok"}, true}, {});
    // The accented letter must travel as plain UTF-8 and the quotes escaped, so this message
    // checks the serializer as well as the Base64 step.
    network.SendMessage({{"tok"}, "héllo \"you\"", "Global", ""}, {});
    const char* expected[] = {
        R"({"api":"GetGameConfig","data":null})",
        R"({"api":"SignIn","data":{"email":"a@b.cd","password":"secret"}})",
        R"({"api":"SetUserData","data":{"token":"tok","skills":"[1,2]","avatar":4,"pushNotificationUserId":"","notificationsEnabled":1,"tutorialStatus":""}})",
        R"({"api":"SpinWheel","data":{"token":"tok","watchedAd":true}})",
        R"({"api":"SendMessage","data":{"token":"tok","message":"héllo \"you\"","targetType":"Global","target":""}})",
    };
    // Fatal, because the loop pairs calls and expectations by index; the calls above must stay in
    // the order of the list.
    ASSERT_EQ(network.sent.size(), std::size(expected));
    for (std::size_t i = 0; i < network.sent.size(); ++i) {
        // Going back through Unrotate and Base64 checks the exact text, including the order of the
        // members and the absence of spaces.
        std::string body = network.EncryptRequestParameters(network.sent[i].envelope);
        EXPECT_EQ(Helpers::Base64::Decode(Unrotate(body, 7, 3)), expected[i]);
    }
}

TEST_F(NetworkManagerTest, TheSameEnvelopeUnderAnotherNameGivesAnotherBody) {
    KeepingNetworkManager network;
    network.SignOut({"tok"}, {});
    network.VerifyToken({"tok"}, {});
    ASSERT_EQ(network.sent.size(), 2u);
    // The data is the same, so only the name of the call in the envelope can make the bodies
    // differ.
    EXPECT_EQ(network.sent[0].envelope["data"], network.sent[1].envelope["data"]);
    EXPECT_NE(network.EncryptRequestParameters(network.sent[0].envelope), network.EncryptRequestParameters(network.sent[1].envelope));
}

TEST(NetworkManagerDecode, EachAnswerBecomesAValueARefusalOrAFailure) {
    using Kind = ApiResult::Kind;
    // `answerRead` says whether the caller uses the answer's data or only its status. `text` is a
    // prefix of the expected text, so an empty one accepts any.
    struct Case { const char* body; const char* error; bool answerRead; Kind kind; const char* text; };
    const Case cases[] = {
        {R"({"status":true,"data":"tok"})", "", true, Kind::Value, ""},
        {R"({"Status":true,"Data":{"Coins":5}})", "", true, Kind::Value, ""},
        {R"({"status":false,"data":"wrong password"})", "", true, Kind::Refusal, "wrong password"},
        // Read, not matched by its first bytes.
        {R"({"status": false,"data":"wrong password"})", "", true, Kind::Refusal, "wrong password"},
        {R"( {"status":false,"data":{"why":1}})", "", false, Kind::Refusal, R"({"why":1})"},
        {R"({"status":false})", "", true, Kind::Refusal, ""},
        {"", "", true, Kind::Failure, "empty answer to SignIn"},
        {"", "", false, Kind::Failure, "empty answer to SignIn"},
        {"not json", "", true, Kind::Failure, "answer to SignIn is not valid: "},
        {R"({"status":true,"data":33e3333333333})", "", true, Kind::Failure, "answer to SignIn is not valid: invalid JSON"},
        {R"({"status":false,"data":1e999})", "HTTP/1.1 503 Service Unavailable", true, Kind::Failure, "HTTP/1.1 503"},
        {R"([1,2])", "", true, Kind::Failure, "answer to SignIn is not valid: expected an object with a boolean status"},
        {R"({"status":"yes","data":{}})", "", true, Kind::Failure, "answer to SignIn is not valid: expected an object with a boolean status"},
        // A caller that looks at the status only takes any other body as done.
        {"plain text", "", false, Kind::Value, ""},
        // A server error's envelope gives the player its reason; a body that is none, the status line.
        {R"({"status":false,"data":"server error"})", "HTTP/1.1 500 Internal Server Error", true, Kind::Failure, "server error"},
        {R"({"status":false,"data":"server error"})", "HTTP/1.1 503 Service Unavailable", true, Kind::Failure, "server error"},
        {"<html>503</html>", "HTTP/1.1 503 Service Unavailable", true, Kind::Failure, "HTTP/1.1 503 Service Unavailable"},
        {"", "Couldn't connect to server", true, Kind::Failure, "Couldn't connect to server"},
    };
    for (const auto& c : cases) {
        NetworkResponse response(c.body, c.error, 0, Plugins::Networking::NetworkEnumerators::RequestType::POST, {});
        const std::string error = c.error;
        // "HTTP/1.1 " is nine characters long, so "HTTP/1.1 503 Service Unavailable" gives 503. No
        // error text means 200, and any other text, such as a failed connection, means no status
        // at all: 0.
        response.ResponseCode = error.empty() ? 200 : error.starts_with("HTTP/1.1 ") ? std::stoi(error.substr(9, 3)) : 0;
        const ApiResult result = NetworkManager::DecodeAnswer(APIServerRequest::SignIn, response, c.answerRead);
        EXPECT_EQ(result.kind(), c.kind) << c.body;
        EXPECT_TRUE(result.text().starts_with(c.text)) << c.body << " -> " << result.text();
        // A refusal keeps the body as it was received, spaces included, besides the reason taken
        // from it.
        if (c.kind == Kind::Refusal) { EXPECT_EQ(result.body(), c.body); }
        // The value is the whole envelope, not just its data. A caller that reads only the status
        // may have got a body that is no JSON, so it is left out here.
        if (c.kind == Kind::Value && c.answerRead) { EXPECT_EQ(result.answer(), *JsonSerializer::Parse(c.body)); }
    }
}

TEST_F(NetworkManagerTest, EveryCallGoesByPostToTheOneEndpoint) {
    NetworkManager network;
    // Goes through the enum's own table of names, so a request added there is checked without a
    // change here.
    for (const auto& entry : Common::EnumNames<APIServerRequest>::entries) {
        EXPECT_EQ(network.Endpoint(entry.value).url, "http://127.0.0.1:9/api") << entry.name;
        EXPECT_EQ(network.Endpoint(entry.value).type, EndpointConfig::RequestType::POST) << entry.name;
    }
    EXPECT_FLOAT_EQ(network.DelayBetweenNetworkChecking(), 5.0f);
    // The flag holds before Init has been called; Dispose clears it, and the checking loop ends by
    // it.
    EXPECT_TRUE(network.CheckingForInternetConnection());
    network.Dispose();
    EXPECT_FALSE(network.CheckingForInternetConnection());
}

TEST_F(NetworkManagerTest, FinishedRequestsReachTheirCallbackOnceDecoded) {
    using Kind = ApiResult::Kind;
    // The code is given separately here, because the handler also has to deal with a status other
    // than 200 that brings no error text: 204 fails with an empty text, while an empty 200 gets a
    // message naming the call.
    struct Case { const char* body; const char* error; int code; Kind kind; const char* text; };
    const Case cases[] = {
        {R"({"status":true,"data":"tok"})", "", 200, Kind::Value, ""},
        {R"({"status":false,"data":"wrong password"})", "", 200, Kind::Refusal, "wrong password"},
        {R"({"status": false,"data":"wrong password"})", "", 200, Kind::Refusal, "wrong password"},
        // Not 200 and no error text: the transport's own (empty) text, as before.
        {"", "", 204, Kind::Failure, ""},
        {"", "", 200, Kind::Failure, "empty answer to SignIn"},
        {"<html>Bad gateway</html>", "", 200, Kind::Failure, "answer to SignIn is not valid"},
        {R"({"status":false,"data":"server error"})", "HTTP/1.1 500 Internal Server Error", 500, Kind::Failure, "server error"},
        {R"({"status":false,"data":"server error"})", "HTTP/1.1 503 Service Unavailable", 503, Kind::Failure, "server error"},
        {"", "Couldn't connect to server", 0, Kind::Failure, "Couldn't connect to server"},
    };
    NetworkManager network;
    for (const auto& c : cases) {
        // A new list for each case, so a size of one proves that the callback ran exactly once and
        // within the handler.
        std::vector<Delivered> got;
        network.NetworkResponseEventHandler(Response(c.body, c.error, c.code, APIServerRequest::SignIn, Into(got)));
        ASSERT_EQ(got.size(), 1u) << c.body;
        EXPECT_EQ(got[0].request, APIServerRequest::SignIn);
        EXPECT_EQ(got[0].result.kind(), c.kind) << c.body << " " << c.code;
        EXPECT_TRUE(got[0].result.text().starts_with(c.text)) << c.body << " -> " << got[0].result.text();
    }
    // Without a callback there is nobody to tell.
    network.NetworkResponseEventHandler(Response("{}", "", 200, APIServerRequest::SignOut, nullptr));
}

TEST_F(NetworkManagerTest, AResponseThatCarriesNoCallIsLoggedInsteadOfVanishing) {
    CapturedLog log;
    NetworkManager network;
    std::vector<Delivered> got;
    // Nothing at all, a request and a callback as two separate values, and a value of another
    // type. Even the second is not accepted, though it holds all that is needed, because it is not
    // a PendingCall.
    const std::vector<std::any> foreign[] = {
        {}, {std::any(APIServerRequest::SignIn), std::any(Into(got))}, {std::any(42)}};
    for (const auto& parameters : foreign)
        network.NetworkResponseEventHandler(NetworkResponse(R"({"status":true,"data":"x"})", "", 7,
                                                            Plugins::Networking::NetworkEnumerators::RequestType::POST, parameters));
    EXPECT_TRUE(got.empty());
    const auto errors = log.At(engine::LogLevel::Error);
    // Capturing from warning level up includes errors, and each foreign response must produce one.
    ASSERT_EQ(errors.size(), std::size(foreign));
    for (const auto& line : errors) EXPECT_NE(line.find("carries no API call"), std::string::npos) << line;
}

TEST_F(NetworkManagerTest, AMalformedAnswerReachesTheCallersFailurePathWithALogLine) {
    CapturedLog log;
    KeepingNetworkManager network;
    std::vector<Delivered> got;
    network.GetMessages({"tok"}, Into(got));
    ASSERT_EQ(network.sent.size(), 1u);
    // The body is not JSON although the status is 200, so the failure has to come from decoding
    // and not from the transport.
    network.NetworkResponseEventHandler(Response("<html>Bad gateway</html>", "", 200, APIServerRequest::GetMessages, network.sent[0].callback));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].result.kind(), ApiResult::Kind::Failure);
    // Taken before ApiAnswer decodes the result, so the single warning counted below is one the
    // handler had already caused.
    const auto warnings = log.At(engine::LogLevel::Warning);
    auto answer = ApiAnswer<GetMessagesResponseData>::Decode(got[0].result);
    EXPECT_FALSE(answer);
    EXPECT_NE(answer.failure.find("GetMessages"), std::string::npos) << answer.failure;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("GetMessages"), std::string::npos) << warnings[0];
}

TEST_F(NetworkManagerTest, AnswersOfTheWrongShapeReachTheCallerAsFailures) {
    using Kind = ApiResult::Kind;
    struct Case { const char* body; Kind kind; };
    // The shape of the data is checked too: a string in place of a profile, or text in place of a
    // number, turns a true status into a failure. Members may be absent and their names may start
    // with a capital, as the case with only Coins shows.
    const Case cases[] = {
        {R"({"status":true,"data":{"Email":"a@b.cd","Username":"ann","Coins":5,"LastAdSpinWheelDate":1700000000}})", Kind::Value},
        {"<html>Bad gateway</html>", Kind::Failure},
        {R"([1,2])", Kind::Failure},
        {R"({"data":{}})", Kind::Failure},
        {R"({"Status":true,"Data":{"Coins":5}})", Kind::Value},
        {R"({"status":"yes","data":{}})", Kind::Failure},
        {R"({"status":true,"data":"not a profile"})", Kind::Failure},
        {R"({"status":true,"data":{"Coins":"many"}})", Kind::Failure},
        // A refusal carries its reason, not a profile.
        {R"({"status": false,"data":"token expired"})", Kind::Refusal},
    };
    KeepingNetworkManager network;
    for (const auto& c : cases) {
        // Cleared so that the call of this case is at index 0 again.
        network.sent.clear();
        std::vector<Delivered> got;
        network.GetUserData({{"tok"}}, Into(got));
        ASSERT_EQ(network.sent.size(), 1u);
        network.NetworkResponseEventHandler(Response(c.body, "", 200, APIServerRequest::GetUserData, network.sent[0].callback));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].result.kind(), c.kind) << c.body;
        // The second step, from the delivered result to a typed profile, may succeed only for a
        // value; refusals and failures both leave a text in `failure`.
        auto answer = ApiAnswer<GetUserDataResponseData>::Decode(got[0].result);
        EXPECT_EQ(bool(answer), c.kind == Kind::Value) << c.body;
        if (c.kind == Kind::Value) { EXPECT_EQ(answer.data->Coins, 5); }
        if (c.kind == Kind::Failure) { EXPECT_NE(answer.failure.find("GetUserData"), std::string::npos) << answer.failure; }
        // For a refusal that text is the whole body, so the caller can still read the reason from
        // it; a failure names the call instead.
        if (c.kind == Kind::Refusal) { EXPECT_EQ(answer.failure, c.body); }
    }
}

TEST_F(NetworkManagerTest, CallsWhoseAnswerIsNotReadPassAnyBodyThrough) {
    KeepingNetworkManager network;
    std::vector<Delivered> got;
    network.VerifyToken({"tok"}, Into(got));
    network.ResetPassword({"a@b.cd"}, Into(got));
    // "plain text" is no envelope and would be a failure for a call such as SignIn. These two
    // calls need only know that the request went through, so it counts as done.
    for (auto& sent : network.sent)
        network.NetworkResponseEventHandler(Response("plain text", "", 200, sent.request, sent.callback));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].result.ok());
    // Answers were delivered in the order of the calls, and each came with its own request.
    EXPECT_EQ(got[1].request, APIServerRequest::ResetPassword);
    EXPECT_TRUE(got[1].result.ok());
}

TEST_F(NetworkManagerTest, ACallBeforeInitFailsAtOnce) {
    NetworkManager network;
    std::vector<Delivered> got;
    network.SignUp({"a@b.cd", "ann", "secret1"}, Into(got));
    // No frame has run, so the failure was delivered inside SignUp itself; a caller must be ready
    // for its callback before the call returns.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].result.kind(), ApiResult::Kind::Failure);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

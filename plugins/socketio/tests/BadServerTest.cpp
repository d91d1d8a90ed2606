// The client against servers that send garbage, close in the middle of a frame or never answer:
// each attempt ends with one error callback and the client stays usable; nothing crashes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "plugins/socketio/Tools.h"
#include "plugins/socketio/client/SocketIOClient.h"
#include "plugins/socketio/tests/support/RawServer.h"
#include "plugins/socketio/tests/support/ServerProcess.h"

namespace Quillmoor::Networking::test {
namespace {

using Behaviour = RawServer::Behaviour;

// What one OnError callback reported; tests index the list, so the order of arrival is kept.
struct Failure {
    std::string message;
    bool willReconnect;
};

// Ties a server's behaviour to the error message the client must give for it, the same over both
// transports.
struct Case {
    Behaviour behaviour;
    const char* name;
    const char* reason;
};

class BadServerTest : public ::testing::TestWithParam<std::tuple<Case, TransportType>> {
protected:
    // Sets the handlers before Open(). They capture the fixture, which outlives the client because
    // each test holds it in a local. They run only inside Poll(), so the plain counters need no
    // lock.
    std::unique_ptr<SocketIOClient> MakeClient(const RawServer& server, bool reconnection) {
        SocketIOOptions options;
        options.transport = std::get<1>(GetParam());
        options.reconnection = reconnection;
        // Small delays let three attempts follow each other quickly in the reconnection test.
        options.reconnectionDelay = std::chrono::milliseconds(20);
        options.reconnectionDelayMax = std::chrono::milliseconds(50);
        // Short, so the silent server's case is quick; the other cases end long before it.
        options.timeout = std::chrono::milliseconds(500);
        auto client = std::make_unique<SocketIOClient>(server.Url(options.transport == TransportType::Polling ? "http" : "ws"), options);
        client->OnConnect([this] { ++connects; });
        client->OnDisconnect([this](const std::string&, bool) { ++disconnects; });
        // A missing message becomes an empty string, which then fails the comparison with the
        // expected reason.
        client->OnError([this](const Json& details, bool again) { failures.push_back({details.value("message", ""), again}); });
        return client;
    }

    int connects = 0;
    int disconnects = 0;
    std::vector<Failure> failures;
};

TEST_P(BadServerTest, OneAttemptEndsWithOneErrorAndNoReconnectionWhenOff) {
    const Case& c = std::get<0>(GetParam());
    RawServer server(c.behaviour);
    auto client = MakeClient(server, false);
    client->Open();
    // An ASSERT, since failures[0] is read right after it.
    ASSERT_TRUE(WaitUntil([&] { client->Poll(); }, [&] { return !failures.empty(); }));
    EXPECT_EQ(failures[0].message, c.reason);
    EXPECT_FALSE(failures[0].willReconnect);
    EXPECT_EQ(connects, 0);
    // The namespace was never joined, so the failure must come through OnError alone. This is
    // checked before Close(), which can raise OnDisconnect itself.
    EXPECT_EQ(disconnects, 0);
    EXPECT_FALSE(client->Connected());
    // Closed or not, the client can be closed and destroyed at once.
    client->Close();
    client->Poll();
}

TEST_P(BadServerTest, ReconnectionKeepsTryingUntilClosed) {
    RawServer server(std::get<0>(GetParam()).behaviour);
    auto client = MakeClient(server, true);
    client->Open();
    // No attempt limit is set, so the default of -1 keeps the client trying. The silent server
    // takes longest: three timeouts of 500 ms, at least 1.5 s.
    ASSERT_TRUE(WaitUntil([&] { client->Poll(); }, [&] { return failures.size() >= 3; }));
    for (const auto& failure : failures) EXPECT_TRUE(failure.willReconnect);
    EXPECT_GE(server.connections(), 3);
    client->Close();
    // Close() ends the retrying and reports a disconnect even though no attempt ever joined the
    // namespace.
    ASSERT_TRUE(WaitUntil([&] { client->Poll(); }, [&] { return disconnects == 1; }));
}

constexpr Case kCases[] = {
    {Behaviour::Garbage, "Garbage", "transport error"},
    {Behaviour::MidFrameClose, "MidFrameClose", "transport error"},
    {Behaviour::Silent, "Silent", "timeout"},
    {Behaviour::BadOpen, "BadOpen", "parse error"},
};

INSTANTIATE_TEST_SUITE_P(Servers, BadServerTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(TransportType::WebSocket, TransportType::Polling)),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + NameOf(std::get<1>(info.param)); });

}  // namespace
}  // namespace Quillmoor::Networking::test

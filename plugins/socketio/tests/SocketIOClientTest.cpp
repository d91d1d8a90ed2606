// Our client against two independent servers (the official socket.io on node, and python-socketio)
// over both transports.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "plugins/socketio/Tools.h"
#include "plugins/socketio/client/SocketIOClient.h"
#include "plugins/socketio/tests/support/ServerProcess.h"

namespace Quillmoor::Networking::test {
namespace {

// Serves for both disconnects and errors; for an error, reason holds the whole details object
// dumped as JSON.
struct Ended {
    std::string reason;
    bool willReconnect = false;
};

// Every test runs four times, for two servers over two transports. The counters and lists belong
// to the fixture, so a test with several clients sees their callbacks added together.
class SocketIOClientTest : public ::testing::TestWithParam<std::tuple<ServerKind, TransportType>> {
protected:
    // A new server for each test, so its count of connections starts afresh.
    void SetUp() override { server = StartEchoServer(std::get<0>(GetParam())); }

    std::unique_ptr<SocketIOClient> MakeClient(bool reconnection = false) {
        SocketIOOptions options;
        options.transport = std::get<1>(GetParam());
        options.reconnection = reconnection;
        options.reconnectionDelay = std::chrono::milliseconds(50);
        options.reconnectionDelayMax = std::chrono::milliseconds(200);
        options.timeout = std::chrono::milliseconds(5000);
        auto client = std::make_unique<SocketIOClient>(server->Url(options.transport == TransportType::Polling ? "http" : "ws"), options);
        // All handlers are in place before the test calls Open(). They run inside Poll() on the
        // test's own thread, so the fixture's members need no lock.
        client->OnConnect([this] { ++connects; });
        client->OnDisconnect([this](const std::string& reason, bool again) { ended.push_back({reason, again}); });
        client->OnError([this](const Json& details, bool again) { errors.push_back({Tools::Dump(details), again}); });
        client->On("echo", [this](const Json& args) { echoes.push_back(args); });
        client->On("answered", [this](const Json& args) { answered.push_back(args); });
        client->On("count", [this](const Json& args) { counts.push_back(args.at(0).get<int>()); });
        // The returned array becomes the arguments of the ack sent to the server.
        client->OnWithAck("question", [](const Json& args) { return Json::array({"answer to", args.at(0)}); });
        return client;
    }
    // Polls while waiting, because without Poll() no callback would run and the condition could
    // not change.
    bool Wait(SocketIOClient& client, const std::function<bool()>& done) {
        return WaitUntil([&] { client.Poll(); }, done);
    }

    std::unique_ptr<ServerProcess> server;
    int connects = 0;
    std::vector<Ended> ended;
    std::vector<Ended> errors;
    std::vector<Json> echoes;
    std::vector<Json> answered;
    std::vector<int> counts;
};

TEST_P(SocketIOClientTest, EventsAcksAndACleanClose) {
    auto client = MakeClient();
    // Sent before the namespace is joined: held, then sent in order.
    client->Emit("echo", Json::array({"first", R"({"a":"é\"\n"})"}));
    client->Open();
    ASSERT_TRUE(Wait(*client, [&] { return connects == 1; }));
    client->Emit("echo", Json::array({"second"}));
    // Stays null until the ack arrives, which is how the wait below recognises it.
    Json acked;
    client->EmitWithAck("ack", Json::array({"x", 2}), [&](const Json& args) { acked = args; });
    // Makes the server ask "question" with an ack request; the client's answer comes back as the
    // "answered" event.
    client->Emit("askAck", Json::array({"q"}));
    // The replies can arrive in any order, so the wait covers all three; only the two echoes have
    // a fixed order between them.
    ASSERT_TRUE(Wait(*client, [&] { return echoes.size() == 2 && !acked.is_null() && answered.size() == 1; }));
    // The raw string holds a non-ASCII letter, quotes and backslashes, so it shows that JSON
    // inside a string argument is escaped and restored exactly.
    EXPECT_EQ(echoes[0], Json::array({"first", R"({"a":"é\"\n"})"}));
    EXPECT_EQ(echoes[1], Json::array({"second"}));
    EXPECT_EQ(acked, Json::array({"x", 2}));
    EXPECT_EQ(answered[0], Json::array({"answer to", "q"}));
    client->Close();
    ASSERT_TRUE(Wait(*client, [&] { return ended.size() == 1; }));
    EXPECT_EQ(ended[0].reason, "io client disconnect");
    EXPECT_FALSE(ended[0].willReconnect);
    EXPECT_FALSE(client->Connected());
    EXPECT_TRUE(errors.empty());
}

TEST_P(SocketIOClientTest, HeartbeatsKeepTheConnectionThroughManyPingCycles) {
    // The server pings every 300 ms and drops a client that does not answer within 800 ms.
    auto client = MakeClient();
    client->Open();
    ASSERT_TRUE(Wait(*client, [&] { return connects == 1; }));
    // Five pings at 300 ms take about 1.5 s, well past the 800 ms after which an unanswered ping
    // would have ended the connection.
    ASSERT_TRUE(Wait(*client, [&] { return client->PingCount() >= 5; }));
    // Shows that events still pass, not just heartbeats.
    client->Emit("echo", Json::array({"alive"}));
    ASSERT_TRUE(Wait(*client, [&] { return echoes.size() == 1; }));
    EXPECT_TRUE(ended.empty());
}

TEST_P(SocketIOClientTest, AServerThatStopsAnsweringIsAPingTimeout) {
    auto client = MakeClient();
    client->Open();
    ASSERT_TRUE(Wait(*client, [&] { return connects == 1; }));
    server->Freeze();
    // No packet announces this end: the client has to notice by itself that the pings have
    // stopped.
    ASSERT_TRUE(Wait(*client, [&] { return ended.size() == 1; }));
    server->Thaw();
    EXPECT_EQ(ended[0].reason, "ping timeout");
    EXPECT_FALSE(ended[0].willReconnect);
}

TEST_P(SocketIOClientTest, ReconnectionBringsTheClientBackWhenOn) {
    auto client = MakeClient(true);
    client->Open();
    ASSERT_TRUE(Wait(*client, [&] { return connects == 1; }));
    client->Emit("dropMe", Json::array());
    // The disconnect is queued before the second connect, so one entry in ended is certain to be
    // there by now.
    ASSERT_TRUE(Wait(*client, [&] { return connects == 2; }));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].reason, "transport close");
    EXPECT_TRUE(ended[0].willReconnect);
    client->Emit("count", Json::array());
    ASSERT_TRUE(Wait(*client, [&] { return counts.size() == 1; }));
    // The server counts connections: the first one and the return make 2.
    EXPECT_EQ(counts[0], 2);
}

TEST_P(SocketIOClientTest, NoReconnectionWhenOffOrWhenTheServerDisconnects) {
    auto off = MakeClient(false);
    off->Open();
    ASSERT_TRUE(Wait(*off, [&] { return connects == 1; }));
    off->Emit("dropMe", Json::array());
    ASSERT_TRUE(Wait(*off, [&] { return ended.size() == 1; }));
    EXPECT_EQ(ended[0].reason, "transport close");
    EXPECT_FALSE(ended[0].willReconnect);

    auto kicked = MakeClient(true);
    kicked->Open();
    // The count is shared: the first client made it 1, so this one brings it to 2. For the same
    // reason its disconnect is ended[1].
    ASSERT_TRUE(Wait(*kicked, [&] { return connects == 2; }));
    kicked->Emit("kickMe", Json::array());
    ASSERT_TRUE(Wait(*kicked, [&] { return ended.size() == 2; }));
    EXPECT_EQ(ended[1].reason, "io server disconnect");
    // Reconnection is on for this client, so the false comes from the server's disconnect and not
    // from the option.
    EXPECT_FALSE(ended[1].willReconnect);
    // Neither came back: a third client is the server's third connection.
    auto third = MakeClient(false);
    third->Open();
    ASSERT_TRUE(Wait(*third, [&] { return connects == 3; }));
    third->Emit("count", Json::array());
    ASSERT_TRUE(Wait(*third, [&] { return counts.size() == 1; }));
    // The server is asked because the first two clients are no longer polled, so a return of
    // theirs would not show in connects. Both still exist here, and either one coming back would
    // raise the count above 3.
    EXPECT_EQ(counts[0], 3);
}

INSTANTIATE_TEST_SUITE_P(Servers, SocketIOClientTest,
                         ::testing::Combine(::testing::Values(ServerKind::Node, ServerKind::Python),
                                            ::testing::Values(TransportType::WebSocket, TransportType::Polling)),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique.
                             return std::string(KindName(std::get<0>(info.param))) + "_" + NameOf(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace Quillmoor::Networking::test

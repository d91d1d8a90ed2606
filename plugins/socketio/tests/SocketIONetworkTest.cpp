// The room client's state rules, its validation of what arrives and its reconnection, against the
// small test servers of support/ (the official socket.io and python-socketio).
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "plugins/socketio/GameplayEventHandle.h"
#include "protocol/room/HostRoomData.h"
#include "plugins/socketio/tests/support/NetworkRecorder.h"

namespace Quillmoor::Networking::test {
namespace {

constexpr const char* kKey = "R6xrlGXZIw5Mlo3DVU9MCCoUaIbAbFGA";
constexpr const char* kIv = "O18UdC6aylg36KTQ";
const RoomConfig kRoom{"Development", "", false};
const PlayerConfig kPlayer{"u-1", "One"};

// The test servers emit the events listed in a "Say" gameplay event back to the sender as they are.
ClientGameplayEvent<Json> Say(Json events) {
    // Each element of events is itself an array, the event name followed by its arguments:
    // ["LeftRoom", "bye"] comes back as LeftRoom with one text. The Say event itself is not
    // echoed.
    ClientGameplayEvent<Json> say;
    say.type = GameplayEventType::SyncData;
    say.dataType = "Say";
    say.data = std::move(events);
    return say;
}

// A test server sends such an event back to its sender, so dataType shows which calls really went
// out. The name "Drop" is special: it makes the server cut the connection.
ClientGameplayEvent<Json> Marked(const std::string& dataType) {
    ClientGameplayEvent<Json> event;
    event.type = GameplayEventType::SyncData;
    event.dataType = dataType;
    event.data = Json{{"target", "All"}, {"data", Json::object()}};
    return event;
}

// There is no SetUp: each test calls Start itself, because the cipher has to be chosen before the
// server process and the client are started.
class SocketIONetworkTest : public ::testing::TestWithParam<ServerKind> {
protected:
    void Start(bool encryption = false, bool reconnection = false, TransportType transport = TransportType::WebSocket) {
        std::vector<std::string> env;
        if (encryption) {
            Tools::SetCipher(kKey, kIv);
            // The server process cannot see this process's cipher, so it gets the same key and IV
            // through its environment.
            env = {std::string("SIO_CIPHER_KEY=") + kKey, std::string("SIO_CIPHER_IV=") + kIv};
        }
        server = StartEchoServer(GetParam(), env);
        network.Start(LocalServerData(server->port(), transport, encryption, reconnection));
    }
    // Takes the client from Disconnected through Connected to JoinedRoom. The wait in the middle
    // matters, since HostRoom is for a connected client and the state has to be reached first.
    void JoinRoom(const RoomConfig& config = kRoom) {
        network.Connect();
        ASSERT_TRUE(recorder.UntilState(ConnectionState::Connected));
        network.HostRoom(config, kPlayer);
        ASSERT_TRUE(recorder.UntilState(ConnectionState::JoinedRoom));
    }

    std::unique_ptr<ServerProcess> server;
    SocketIONetwork network;
    // Declared after network, so it is destroyed first and its reference stays valid for its whole
    // life.
    NetworkRecorder recorder{network};
};

TEST_P(SocketIONetworkTest, MalformedEventsAreDroppedWithOneLogLineEach) {
    Start();
    LogCapture log;
    JoinRoom();
    const std::string header = R"({"type":"SyncData","dataType":"X"})";
    // Six bad events, then a good one. The bad ones are a header that is not JSON, a type in the
    // wrong letter case, a body that is not JSON, a missing body, a number in place of the header
    // text, and a number as the type.
    network.SendGameplayMessage(Say(Json::array({
        Json::array({"GameplayEvent", "{not json", "{}"}),
        Json::array({"GameplayEvent", R"({"type":"syncData","dataType":"X"})", "{}"}),
        Json::array({"GameplayEvent", header, "{oops"}),
        Json::array({"GameplayEvent", header}),
        Json::array({"GameplayEvent", 5, "{}"}),
        Json::array({"GameplayEvent", R"({"type":7})", "{}"}),
        Json::array({"GameplayEvent", R"({"type":"SyncData","dataType":"Good"})", R"({"target":"All","data":{}})"}),
    })));
    // Events arrive in the order sent, so once "Good" is here the six before it have been handled
    // and the log count is final.
    ASSERT_TRUE(recorder.Until([&] { return !recorder.events.empty(); }));
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].dataType, "Good");
    EXPECT_EQ(log.Count("GameplayEvent ignored"), 6);
    EXPECT_EQ(network.GetConnectionState(), ConnectionState::JoinedRoom);
}

TEST_P(SocketIONetworkTest, AMalformedJoinedRoomChangesNothing) {
    Start();
    LogCapture log;
    // The server answers this room kind with a broken "JoinedRoom", then a good one.
    JoinRoom({"Garbage", "", false});
    ASSERT_EQ(recorder.joined.size(), 1u);
    // The value comes from the good answer, which shows that the broken one neither joined the
    // room nor stopped the client from accepting the next.
    EXPECT_EQ(recorder.joined[0].maxConnections, 2);
    EXPECT_EQ(log.Count("JoinedRoom ignored"), 1);
}

TEST_P(SocketIONetworkTest, EventsInTheWrongStateAreIgnoredAndNothingIsSentWhileJoining) {
    Start();
    network.Connect();
    ASSERT_TRUE(recorder.UntilState(ConnectionState::Connected));
    // A second Connect while connected builds nothing: no second ConnectedEvent follows.
    network.Connect();
    network.HostRoom(kRoom, kPlayer);
    // No Update runs between here and the next wait, so the three calls below are made before the
    // test gives the client another frame.
    ASSERT_EQ(network.GetConnectionState(), ConnectionState::JoiningRoom);
    // Dropped: nothing leaves while joining.
    network.SendGameplayMessage(Marked("SentWhileJoining"));
    network.FindRooms();
    network.HostRoom(kRoom, kPlayer);
    ASSERT_TRUE(recorder.UntilState(ConnectionState::JoinedRoom));
    // The room is left, then a "JoinedRoom" comes while Connected: ignored.
    network.SendGameplayMessage(Say(Json::array({Json::array({"LeftRoom", "bye"}), Json::array({"JoinedRoom", R"({"id":5})"})})));
    network.FindRooms();
    ASSERT_TRUE(recorder.Until([&] { return recorder.left == 1; }));
    // The server emits its answer after the two events above, so when found gets its entry the
    // stray JoinedRoom has already been handled.
    network.FindRooms();
    ASSERT_TRUE(recorder.Until([&] { return recorder.found.size() == 1; }));
    EXPECT_EQ(network.GetConnectionState(), ConnectionState::Connected);
    EXPECT_EQ(recorder.joined.size(), 1u);
    EXPECT_EQ(recorder.connected, 1);
    // An echo of "SentWhileJoining" would have landed here.
    EXPECT_TRUE(recorder.events.empty());
}

TEST_P(SocketIONetworkTest, AnEmitGoesOutOnTheConnectionItWasQueuedFor) {
    Start();
    network.Connect();
    ASSERT_TRUE(recorder.UntilState(ConnectionState::Connected));
    // Hold the worker while the first connection is replaced by a second one.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    // Work queued after this action waits behind it. The predicate also covers a release that
    // comes before the worker starts waiting: it then does not block at all.
    network.Runner()->ExecuteAction([&] {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return release; });
    });
    // Queued for the first connection while the worker is held, so it is still waiting when that
    // connection is replaced. It must be discarded, not sent on the new one.
    network.FindRooms();
    network.ForceDisconnect();
    network.Connect();
    // This succeeds with the worker still held, so connecting does not depend on the queued work.
    ASSERT_TRUE(recorder.UntilState(ConnectionState::Connected));
    {
        // Setting the flag under the mutex keeps the worker from missing it between testing the
        // predicate and going to sleep.
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    network.FindRooms();
    ASSERT_TRUE(recorder.Until([&] { return recorder.found.size() == 1; }));
    // Had the first request gone out on the second connection, its answer would be here too.
    network.SendGameplayMessage(Marked("AfterSecond"));
    network.HostRoom(kRoom, kPlayer);
    ASSERT_TRUE(recorder.UntilState(ConnectionState::JoinedRoom));
    // Joining and this echo are two more round trips. A late answer to the first request would
    // have arrived by the time "Last" is back, so the count of found can then be trusted to stay
    // at 1.
    network.SendGameplayMessage(Marked("Last"));
    ASSERT_TRUE(recorder.Until([&] { return recorder.events.size() == 1; }));
    EXPECT_EQ(recorder.found.size(), 1u);
    EXPECT_EQ(recorder.disconnected, 1);
}

TEST_P(SocketIONetworkTest, ReconnectionOnComesBackAndOffStaysDown) {
    for (bool reconnection : {true, false}) {
        SCOPED_TRACE(reconnection ? "reconnection on" : "reconnection off");
        // Each pass uses its own client and recorder, so the counts below start from zero. The
        // fixture's network is never connected here.
        SocketIONetwork net;
        NetworkRecorder rec(net);
        // The first pass starts the server and the second reuses it; only the client's
        // reconnection flag differs between them.
        if (!server) Start();
        auto data = LocalServerData(server->port(), TransportType::WebSocket, false, reconnection);
        net.Start(data);
        net.Connect();
        ASSERT_TRUE(rec.UntilState(ConnectionState::Connected));
        net.HostRoom(kRoom, kPlayer);
        ASSERT_TRUE(rec.UntilState(ConnectionState::JoinedRoom));
        net.SendGameplayMessage(Marked("Drop"));
        ASSERT_TRUE(rec.Until([&] { return rec.disconnected == 1; }));
        if (reconnection) {
            // The lost connection is reported first, and the client is then already trying again.
            // The room does not come back with the connection, so it has to be hosted anew.
            EXPECT_EQ(net.GetConnectionState(), ConnectionState::Connecting);
            ASSERT_TRUE(rec.UntilState(ConnectionState::Connected));
            EXPECT_EQ(rec.connected, 2);
            // Back in business on the new connection.
            net.HostRoom(kRoom, kPlayer);
            ASSERT_TRUE(rec.UntilState(ConnectionState::JoinedRoom));
        } else {
            EXPECT_EQ(net.GetConnectionState(), ConnectionState::Disconnected);
            // With reconnection off the client stays usable: an explicit Connect brings it back,
            // which makes the second ConnectedEvent.
            net.Connect();
            ASSERT_TRUE(rec.UntilState(ConnectionState::Connected));
            EXPECT_EQ(rec.connected, 2);
        }
        EXPECT_EQ(rec.disconnected, 1);
    }
}

TEST_P(SocketIONetworkTest, HandlesSeeEventsBeforeTheNetworksOwnEvent) {
    Start();
    struct Handle : GameplayEventHandle {
        using GameplayEventHandle::GameplayEventHandle;
        void GameplayEventHandler(const GameEvent& e) override { seen.push_back(e.dataType); }
        std::vector<std::string> seen;
    };
    Handle handle(network);
    network.RegisterHandler(&handle);
    std::vector<std::string> order;
    // The text is chosen at the moment the event is raised: if the handle has already been called,
    // seen is no longer empty and "handle first" is recorded.
    auto sub = network.GameEventReceivedEvent.Subscribe([&](const GameEvent&) { order.push_back(handle.seen.empty() ? "event first" : "handle first"); });
    // Dropped: not in a room yet.
    handle.SendToNetwork(Marked("Early"));
    JoinRoom();
    handle.SendToNetwork(Marked("Sent"));
    ASSERT_TRUE(recorder.Until([&] { return recorder.events.size() == 1; }));
    // "Sent" alone shows that "Early" never reached the server, as its echo would be listed too.
    EXPECT_EQ(handle.seen, std::vector<std::string>{"Sent"});
    EXPECT_EQ(order, std::vector<std::string>{"handle first"});
    // A fake event is raised at once, with no Update, and goes to the subscribers only: the
    // recorder has two events while the handle still has one.
    network.ThrowFakeGameEvent(GameEvent(GameplayEventType::SyncData, "Fake", "{}"));
    EXPECT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(handle.seen.size(), 1u);
    network.UnregisterHandler(&handle);
    // Repeated on purpose: removing a handle that is no longer registered must be harmless.
    network.UnregisterHandler(&handle);
}

// The official server only: the python test server does not speak the cipher.
class SocketIONetworkCipherTest : public SocketIONetworkTest {};

TEST_P(SocketIONetworkCipherTest, TheSendLogShowsTheCipherTextAndBadCipherTextsAreDropped) {
    Start(true);
    LogCapture log;
    auto level = engine::Log::Level();
    // Both loggers must let the SEND lines through before JoinRoom, because the host request it
    // sends is the line counted below. The engine's level is saved first and put back afterwards,
    // since it outlives this test.
    engine::Log::SetLevel(engine::LogLevel::Info);
    Logger::SetLogLevel(LogLevel::Debug);
    JoinRoom();
    // Enciphered by hand because the server returns these inner texts as they are. Start(true) has
    // to come first, as it sets the key.
    const std::string header = Tools::Encrypt(R"({"type":"SyncData","dataType":"Good"})");
    // Three of these count as ignored gameplay events: an unreadable body, an unreadable header,
    // and a body that deciphers to broken JSON. The plain JoinRoomFailed is a different event and
    // is not in that count.
    network.SendGameplayMessage(Say(Json::array({
        Json::array({"GameplayEvent", header, "not a cipher text"}),
        Json::array({"GameplayEvent", "AAAA", Tools::Encrypt("{}")}),
        Json::array({"GameplayEvent", header, Tools::Encrypt("{not json")}),
        Json::array({"JoinRoomFailed", "plain text"}),
        Json::array({"GameplayEvent", header, Tools::Encrypt(R"({"target":"All","data":{}})")}),
    })));
    ASSERT_TRUE(recorder.Until([&] { return !recorder.events.empty(); }));
    Logger::SetLogLevel(LogLevel::Error);
    engine::Log::SetLevel(level);
    EXPECT_EQ(recorder.events[0].data, R"({"target":"All","data":{}})");
    EXPECT_EQ(log.Count("GameplayEvent ignored"), 3);
    // The same text always enciphers to the same result under one key and IV, so the expected line
    // can be computed here and matched whole. The next check looks for an opening brace, which a
    // plain JSON payload would show.
    EXPECT_EQ(log.Count("SEND: " + Tools::Encrypt(Tools::Serialize(HostRoomData{kRoom, kPlayer}, SerializationToolType::BasicJson))), 1);
    EXPECT_EQ(log.Count("SEND: {"), 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, SocketIONetworkTest, ::testing::Values(ServerKind::Node, ServerKind::Python),
                         [](const auto& info) { return std::string(KindName(info.param)); });
INSTANTIATE_TEST_SUITE_P(Servers, SocketIONetworkCipherTest, ::testing::Values(ServerKind::Node),
                         [](const auto& info) { return std::string(KindName(info.param)); });

}  // namespace
}  // namespace Quillmoor::Networking::test

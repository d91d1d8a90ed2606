// Two room clients against the project's room server (server/rooms, on the official socket.io),
// over both transports, with the payload cipher off and on.
#include <gtest/gtest.h>

#include <tuple>

#include "plugins/socketio/tests/support/NetworkRecorder.h"
#include "protocol/room/CreateUnitSyncData.h"
#include "protocol/room/PlayersUpdatedData.h"
#include "protocol/room/SyncData.h"

namespace Quillmoor::Networking::test {
namespace {

using Quillmoor::Lanefall::Networking::CreateUnitSyncData;
// Passed both to Tools::SetCipher and to the server's environment, so the two sides encipher
// alike.
constexpr const char* kKey = "R6xrlGXZIw5Mlo3DVU9MCCoUaIbAbFGA";
constexpr const char* kIv = "O18UdC6aylg36KTQ";
const RoomConfig kRoom{"Development", "", false};

// Each case gets its own server process and two clients, a and b, each with a recorder. The
// parameter pairs the transport with whether payloads are enciphered.
class SocketIONetworkRoomTest : public ::testing::TestWithParam<std::tuple<TransportType, bool>> {
protected:
    void SetUp() override {
        bool encryption = std::get<1>(GetParam());
        if (encryption) {
            // SetCipher names no client, so one call serves both a and b. The server process needs
            // the same key and IV, handed over in its environment.
            Tools::SetCipher(kKey, kIv);
            server = StartRoomServer({"--encryption"}, {std::string("ROOMS_PAYLOAD_CIPHER_KEY=") + kKey, std::string("ROOMS_PAYLOAD_CIPHER_IV=") + kIv});
        } else {
            server = StartRoomServer();
        }
        // The port is read from the running server, so the clients can be configured only after it
        // has started.
        for (auto* network : {&a, &b}) network->Start(LocalServerData(server->port(), std::get<0>(GetParam()), encryption));
    }

    // Frames of both clients until `done`.
    bool Until(const std::function<bool()>& done) {
        // A recorder's own Until updates one client. A condition that depends on both needs both
        // updated, or one side's events could stay undelivered.
        return WaitUntil([&] {
            a.Update();
            b.Update();
        }, done);
    }

    // Members are destroyed in reverse order: the recorders go before the clients they refer to,
    // and the server process goes last.
    std::unique_ptr<ServerProcess> server;
    SocketIONetwork a, b;
    NetworkRecorder ra{a}, rb{b};
};

TEST_P(SocketIONetworkRoomTest, TwoPlayersMeetPlayAndPart) {
    a.Connect();
    EXPECT_EQ(a.GetConnectionState(), ConnectionState::Connecting);
    ASSERT_TRUE(ra.UntilState(ConnectionState::Connected));
    EXPECT_EQ(ra.connected, 1);

    a.FindRooms();
    // found holds one list per answer, so size 1 means one answer, however many rooms it lists.
    ASSERT_TRUE(ra.Until([&] { return ra.found.size() == 1; }));
    a.FindAndJoinRoom(kRoom, {"u-a", "Alice"});
    EXPECT_EQ(a.GetConnectionState(), ConnectionState::JoiningRoom);
    ASSERT_TRUE(ra.UntilState(ConnectionState::JoinedRoom));
    ASSERT_EQ(ra.joined.size(), 1u);
    const RoomInfo room = ra.joined[0];
    EXPECT_GT(room.id, 0);
    EXPECT_EQ(room.maxConnections, 2);

    b.Connect();
    ASSERT_TRUE(rb.UntilState(ConnectionState::Connected));
    b.JoinRoom(room.id, "", {"u-b", "Bob"});
    ASSERT_TRUE(rb.UntilState(ConnectionState::JoinedRoom));
    EXPECT_EQ(rb.joined.at(0).id, room.id);

    // Both hear the full list, in the same order, once Bob is in.
    auto bothListed = [](NetworkRecorder& r) {
        // The list can arrive more than once, so the latest one decides. empty() is tested first
        // because back() needs an element.
        auto lists = r.Events(GameplayEventType::PlayersUpdated);
        return !lists.empty() && lists.back().GetGameData<PlayersUpdatedData>(SerializationToolType::BasicJson).players.size() == 2;
    };
    ASSERT_TRUE(Until([&] { return bothListed(ra) && bothListed(rb); }));
    auto players = ra.Events(GameplayEventType::PlayersUpdated).back().GetGameData<PlayersUpdatedData>(SerializationToolType::BasicJson).players;
    EXPECT_EQ(players[0].config.userId, "u-a");
    EXPECT_TRUE(players[0].isMaster);
    EXPECT_EQ(players[1].config.name, "Bob");

    ClientGameplayEvent<SyncData<CreateUnitSyncData>> unit;
    unit.type = GameplayEventType::SyncData;
    unit.dataType = "CreateUnit";
    // The outer braces give the target, the inner ones the unit. "All" includes the sender, which
    // is why the loop below expects the record at a as well as at b.
    unit.data = {"All", {"u-a", 3, "Left", 7}};
    a.SendGameplayMessage(unit);
    ClientGameplayEvent<NetworkDictionary> parameters;
    parameters.type = GameplayEventType::RoomParameters;
    // The second seat's own key: the server keeps the others' keys to their owners.
    parameters.data = {{"PlayerReady_1", "u-b"}};
    b.SendGameplayMessage(parameters);
    // Exactly one of each: a duplicate that arrives before the check makes this false, and the
    // wait then fails.
    auto got = [](NetworkRecorder& r) { return r.Events(GameplayEventType::SyncData).size() == 1 && r.Events(GameplayEventType::RoomParameters).size() == 1; };
    ASSERT_TRUE(Until([&] { return got(ra) && got(rb); }));
    for (auto* r : {&ra, &rb}) {
        auto sync = r->Events(GameplayEventType::SyncData)[0];
        EXPECT_EQ(sync.dataType, "CreateUnit");
        // The reference points at the parsed record kept inside sync, so sync has to be a named
        // copy that lives as long as record is used.
        const auto& record = sync.GetGameData<SyncData<CreateUnitSyncData>>(SerializationToolType::BasicJson);
        EXPECT_EQ(record.target, "All");
        EXPECT_EQ(record.data, (CreateUnitSyncData{"u-a", 3, "Left", 7}));
        EXPECT_EQ(r->Events(GameplayEventType::RoomParameters)[0].GetRoomParameters().at("PlayerReady_1"), "u-b");
    }

    b.LeaveRoom();
    ASSERT_TRUE(rb.Until([&] { return rb.left == 1; }));
    EXPECT_EQ(b.GetConnectionState(), ConnectionState::Connected);
    // A refusal ends the attempt to join but not the connection: the state falls back to
    // Connected.
    b.JoinRoom(987654321, "", {"u-b", "Bob"});
    ASSERT_TRUE(rb.Until([&] { return rb.refused.size() == 1; }));
    EXPECT_EQ(rb.refused[0], "Room not found");
    EXPECT_EQ(b.GetConnectionState(), ConnectionState::Connected);

    // Disconnect waits for the client's own notification, which raises DisconnectedEvent once.
    a.Disconnect();
    ASSERT_TRUE(ra.UntilState(ConnectionState::Disconnected));
    EXPECT_EQ(ra.disconnected, 1);
    // The client is already down, so this call must not raise DisconnectedEvent a second time.
    a.ForceDisconnect();
    EXPECT_EQ(ra.disconnected, 1);
    // A new Connect builds a new client.
    a.Connect();
    ASSERT_TRUE(ra.UntilState(ConnectionState::Connected));
    // The recorder counts over its whole life, so the second connection makes 2.
    EXPECT_EQ(ra.connected, 2);
}

INSTANTIATE_TEST_SUITE_P(Transports, SocketIONetworkRoomTest,
                         ::testing::Combine(::testing::Values(TransportType::WebSocket, TransportType::Polling), ::testing::Bool()),
                         [](const auto& info) {
                             // Two transports by two cipher settings give four cases. GoogleTest
                             // wants distinct names made of letters, digits and underscores, hence
                             // the suffix.
                             return NameOf(std::get<0>(info.param)) + (std::get<1>(info.param) ? "_Enciphered" : "_Plain");
                         });

}  // namespace
}  // namespace Quillmoor::Networking::test

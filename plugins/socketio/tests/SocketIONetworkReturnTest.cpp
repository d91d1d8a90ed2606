// A player whose connection drops in a started match comes back to its seat by itself when the
// host's reconnection is on, and gets what was sent meanwhile, once (the room server keeps the seat).
#include <gtest/gtest.h>

#include "plugins/socketio/tests/support/NetworkRecorder.h"
#include "protocol/room/PlayersUpdatedData.h"

namespace Quillmoor::Networking::test {
namespace {

const RoomConfig kRoom{"Development", "", false};

ClientGameplayEvent<Json> Unit(int id) {
    ClientGameplayEvent<Json> event;
    event.type = GameplayEventType::SyncData;
    event.dataType = "CreateUnit";
    event.data = Json{{"target", "All"}, {"data", {{"unitId", id}}}};
    return event;
}

int UnitId(const GameEvent& e) { return Json::parse(e.data).at("data").at("unitId").get<int>(); }

class SocketIONetworkReturnTest : public ::testing::TestWithParam<TransportType> {
protected:
    void SetUp() override {
        server = StartRoomServer();
        a.Start(LocalServerData(server->port(), GetParam(), false, true));
        b.Start(LocalServerData(server->port(), GetParam(), false, true));
    }
    bool Until(const std::function<bool()>& done) {
        return WaitUntil([&] {
            a.Update();
            b.Update();
        }, done);
    }
    std::vector<int> Units(const NetworkRecorder& r) const {
        std::vector<int> ids;
        for (const auto& e : r.Events(GameplayEventType::SyncData)) ids.push_back(UnitId(e));
        return ids;
    }

    std::unique_ptr<ServerProcess> server;
    SocketIONetwork a, b;
    NetworkRecorder ra{a}, rb{b};
};

TEST_P(SocketIONetworkReturnTest, ADroppedPlayerReturnsToItsSeatAndGetsWhatItMissed) {
    a.Connect();
    b.Connect();
    ASSERT_TRUE(Until([&] { return a.GetConnectionState() == ConnectionState::Connected && b.GetConnectionState() == ConnectionState::Connected; }));
    a.FindAndJoinRoom(kRoom, {"u-a", "A"});
    ASSERT_TRUE(Until([&] { return a.GetConnectionState() == ConnectionState::JoinedRoom; }));
    b.FindAndJoinRoom(kRoom, {"u-b", "B"});
    ASSERT_TRUE(Until([&] { return b.GetConnectionState() == ConnectionState::JoinedRoom && ra.Events(GameplayEventType::PlayersUpdated).size() == 2; }));
    // The master starts the match: from now on the server keeps the seats. A's next event comes
    // after the lock on the same connection, so once B has it the room is started.
    a.SetRoomJoinStatus(ra.joined[0].id, "u-a", true);
    a.SendGameplayMessage(Unit(1));
    ASSERT_TRUE(Until([&] { return Units(ra).size() == 1 && Units(rb).size() == 1; }));

    a.SimulateConnectionLoss();
    ASSERT_TRUE(Until([&] { return ra.disconnected == 1; }));
    EXPECT_EQ(a.GetConnectionState(), ConnectionState::Connecting);
    // Sent while A is away: the server keeps it for A.
    b.SendGameplayMessage(Unit(2));
    ASSERT_TRUE(Until([&] { return Units(rb).size() == 2; }));

    ASSERT_TRUE(Until([&] { return ra.joined.size() == 2 && Units(ra).size() == 2; }));
    EXPECT_EQ(a.GetConnectionState(), ConnectionState::JoinedRoom);
    EXPECT_EQ(ra.connected, 2);
    EXPECT_EQ(ra.joined[1].id, ra.joined[0].id);
    // Back in play both ways.
    a.SendGameplayMessage(Unit(3));
    ASSERT_TRUE(Until([&] { return Units(ra).size() == 3 && Units(rb).size() == 3; }));
    EXPECT_EQ(Units(ra), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Units(rb), (std::vector<int>{1, 2, 3}));
    // B never saw A leave the list.
    for (const auto& e : rb.Events(GameplayEventType::PlayersUpdated))
        EXPECT_EQ(e.GetGameData<PlayersUpdatedData>(SerializationToolType::BasicJson).players.size(), 2u) << e.data;
}

INSTANTIATE_TEST_SUITE_P(Transports, SocketIONetworkReturnTest, ::testing::Values(TransportType::WebSocket, TransportType::Polling),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace Quillmoor::Networking::test

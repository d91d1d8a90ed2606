// The online mode against the real room server (server/rooms on a free port): the opponent is a bare
// room client the test drives. A local connection that drops during the battle comes back to its
// seat within the server's grace window; the match goes on, and what the opponent sent meanwhile
// arrives.
#include <gtest/gtest.h>

#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Modes/PvpMode.h"
#include "game/tests/BattleFixture.h"
#include "plugins/socketio/tests/support/NetworkRecorder.h"
#include "plugins/socketio/tests/support/ServerProcess.h"

namespace Quillmoor::Lanefall::test {
namespace {

namespace Net = ::Quillmoor::Networking;
namespace NetTest = ::Quillmoor::Networking::test;

class PvpReturnTest : public BattleFixture {
protected:
    std::unique_ptr<NetTest::ServerProcess> server;
    Net::SocketIONetwork local;
    Net::SocketIONetwork opponent;
    NetTest::NetworkRecorder seen{opponent};

    void SetUp() override {
        server = NetTest::StartRoomServer({"--grace-seconds", "30"});
        BootBattle();
        local.Start(NetTest::LocalServerData(server->port(), Net::TransportType::WebSocket, false, true));
        opponent.Start(NetTest::LocalServerData(server->port(), Net::TransportType::WebSocket, false, false));
        auto& user = gameplay().GetController<PlayerController>()->User();
        user.Id = "7";
        user.NameTag = "Me";
        modes().SetSocketIONetwork(&local);
    }
    // The mode lets go of the room clients before they go.
    void TearDown() override {
        modes().ResetAll();
        modes().ReleaseEndedModes();
        modes().SetSocketIONetwork(nullptr);
    }

    // Frames of the game at its own rate, paced so that game time roughly follows the server's wall
    // time (the search and the return have game-time windows), with the opponent's client polled too.
    bool Until(const std::function<bool()>& done) {
        return FramesUntil([&] {
            opponent.Update();
            return done();
        }, 1.0f / 30, std::chrono::milliseconds(20));
    }
    void Parameters(const Net::Json& map) {
        Net::ClientGameplayEvent<Net::NetworkDictionary> event;
        event.type = Net::GameplayEventType::RoomParameters;
        for (auto& [key, value] : map.items()) event.data[key] = value;
        opponent.SendGameplayMessage(event);
    }
    void Send(const std::string& dataType, const Net::Json& data) {
        Net::ClientGameplayEvent<Net::Json> event;
        event.type = Net::GameplayEventType::SyncData;
        event.dataType = dataType;
        event.data = Net::Json{{"target", "All"}, {"data", data}};
        opponent.SendGameplayMessage(event);
    }
    std::shared_ptr<PvpMode> Mode() { return std::dynamic_pointer_cast<PvpMode>(modes().CurrentMode()); }
    bool HasUnit(int id) {
        for (auto& unit : gameplay().GetController<AIController>()->AIUnitsInPlay())
            if (unit->Id() == id) return true;
        return false;
    }
    bool Seen(Net::GameplayEventType type, const std::string& dataType) {
        for (const auto& e : seen.events)
            if (e.type == type && e.dataType == dataType) return true;
        return false;
    }
};

TEST_F(PvpReturnTest, ADroppedConnectionComesBackToTheMatchWithinTheGraceWindow) {
    // The opponent holds the room as its master; the local search finds it and joins.
    opponent.Connect();
    ASSERT_TRUE(seen.UntilState(Net::ConnectionState::Connected));
    opponent.FindAndJoinRoom({"Development", "", false}, {"8", "Host"});
    ASSERT_TRUE(seen.UntilState(Net::ConnectionState::JoinedRoom));
    modes().SetMode(Common::MatchType::Pvp);
    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Game);
    ASSERT_TRUE(Until([&] { return battle().CurrentMatch() && Mode(); }));
    opponent.SetRoomJoinStatus(seen.joined[0].id, "8", true);
    Parameters({{"MatchId", "42"}, {"PlayerReady_0", "8"}});
    ASSERT_TRUE(Until([&] { return battle().MatchStarted(); }));
    EXPECT_EQ(battle().CurrentMatch()->Id, "42");

    local.SimulateConnectionLoss();
    ASSERT_TRUE(Until([&] { return Seen(Net::GameplayEventType::PlayerDisconnected, "Reconnecting"); }));
    // Sent while the local side is away (an id of the opponent's side): the server keeps it for the
    // return.
    Send("CreateUnit", {{"playerId", "8"}, {"characterConfig", 3}, {"direction", "Left"}, {"unitId", 900}});
    ASSERT_TRUE(Until([&] { return Seen(Net::GameplayEventType::PlayerJoined, "Returned"); }));
    ASSERT_TRUE(Until([&] { return HasUnit(900); }));
    EXPECT_EQ(battle().CurrentMatch()->Status, Common::MatchStatusType::Battle);
    EXPECT_TRUE(gameplay().GamePlayStarted());
    EXPECT_FALSE(Mode()->GetMatchmaker()->Returning());
    EXPECT_EQ(local.GetConnectionState(), Net::ConnectionState::JoinedRoom);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

// The online mode against a room that the test plays: the room client's own events are raised as
// the server's answers would raise them (the client is never connected, so nothing is sent), on
// the test battlefield with the local user on the second seat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Modes/PvpMode.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Gameplay/Objects/Powerups/PowerUpBase.h"
#include "game/Managers/Interfaces/IScenesManager.h"
#include "game/tests/BattleFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall::test {
namespace {

namespace Net = ::Quillmoor::Networking;

constexpr const char* kPlayers =
    R"({"players":[{"id":0,"isMaster":true,"config":{"userId":"8","name":"Host"}},{"id":1,"isMaster":false,"config":{"userId":"7","name":"Me"}}]})";

class PvpModeTest : public BattleFixture {
protected:
    Net::SocketIONetwork network;

    // The battle's configuration (from the test data).
    virtual const char* Config() const { return "battle_game_config.json"; }

    void SetUp() override {
        BootBattle(Config());
        network.Start(Net::ServerData{});
        auto& user = gameplay().GetController<PlayerController>()->User();
        user.Id = "7";
        user.NameTag = "Me";
        modes().SetSocketIONetwork(&network);
        modes().SetMode(Common::MatchType::Pvp);
        App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Game);
        // The search's connection goes nowhere; the room below is the test's.
        network.ForceDisconnect();
        network.JoinedRoomEvent.Raise(Net::RoomInfo{5, "Development", 1, 2, false});
    }
    // The mode lets go of the room client before it goes.
    void TearDown() override {
        modes().ResetAll();
        modes().ReleaseEndedModes();
        modes().SetSocketIONetwork(nullptr);
    }

    std::shared_ptr<PvpMode> Mode() { return std::dynamic_pointer_cast<PvpMode>(modes().CurrentMode()); }
    void Room(Net::GameplayEventType type, const std::string& data, const std::string& dataType = "") {
        network.GameEventReceivedEvent.Raise(Net::GameEvent(type, dataType, data));
    }
    void Sync(const std::string& dataType, const std::string& data) {
        Room(Net::GameplayEventType::SyncData, R"({"target":"All","data":)" + data + "}", dataType);
    }
    // Both seats taken, the match id known, the scene set up.
    void Matched(const std::string& parameters = R"({"MatchId":"42"})") {
        Room(Net::GameplayEventType::PlayersUpdated, kPlayers);
        Room(Net::GameplayEventType::RoomParameters, parameters);
        ASSERT_TRUE(FramesUntil([&] { return Mode() && Mode()->ModeStarted(); }, kStep));
    }
    void Battle() {
        Matched(R"({"MatchId":"42","PlayerReady_0":"8","PlayerReady_1":"7"})");
        ASSERT_TRUE(RunToBattle());
    }
    int Dropped() const {
        int n = 0;
        for (auto& line : log)
            if (line.find("sync event") != std::string::npos && line.find("ignored") != std::string::npos) ++n;
        return n;
    }
    std::shared_ptr<AIUnit> Unit(int id) {
        for (auto& unit : gameplay().GetController<AIController>()->AIUnitsInPlay())
            if (unit->Id() == id) return unit;
        return nullptr;
    }
    void CreateUnit(const std::string& owner, int unitId, bool wave = false) {
        Sync("CreateUnit", R"({"playerId":")" + owner + R"(","characterConfig":3,"direction":"Forward","unitId":)" + std::to_string(unitId) +
                               (wave ? R"(,"wave":true})" : "}"));
    }
};

TEST_F(PvpModeTest, BothSeatsRegisterTheMatchWithTheMasterAsCreatorInSeatOrder) {
    Room(Net::GameplayEventType::PlayersUpdated, kPlayers);
    auto match = battle().CurrentMatch();
    ASSERT_TRUE(match);
    EXPECT_EQ(match->CreatorId, "8");
    ASSERT_EQ(match->UsersInMatch.size(), 2u);
    EXPECT_EQ(match->UsersInMatch[0].Id, "8");
    EXPECT_EQ(match->UsersInMatch[1].Id, "7");
    EXPECT_EQ(gameplay().GetController<PlayerController>()->User().NetworkId, 1);
    EXPECT_FALSE(gameplay().GetController<PlayerController>()->User().IsNetworkMaster);
}

// Readiness that arrives while the scene loads is kept; one's own waits for the match id.
TEST_F(PvpModeTest, EarlyReadinessIsKeptAndOwnReadinessWaitsForTheMatchId) {
    Room(Net::GameplayEventType::RoomParameters, R"({"PlayerReady_0":"8"})");
    Room(Net::GameplayEventType::PlayersUpdated, kPlayers);
    ASSERT_TRUE(FramesUntil([&] { return Mode()->ModeStarted(); }, kStep));
    EXPECT_TRUE(Mode()->FindPlayer("8")->ReadyForMatch);
    EXPECT_FALSE(Mode()->ReadySent());
    Room(Net::GameplayEventType::RoomParameters, R"({"PlayerReady_0":"8","MatchId":"42"})");
    EXPECT_TRUE(Mode()->ReadySent());
    EXPECT_EQ(battle().CurrentMatch()->Id, "42");
    // A readiness naming nobody in the match readies nobody.
    Room(Net::GameplayEventType::RoomParameters, R"({"PlayerReady_1":"99","MatchId":"42"})");
    EXPECT_FALSE(Mode()->FindPlayer("7")->ReadyForMatch);
}

TEST_F(PvpModeTest, UnitsComeFromTheRoomWithTheirIdsAndWaveUnitsWithoutSpecialSkills) {
    Battle();
    CreateUnit("8", 1000000);
    CreateUnit("7", 2, true);
    ASSERT_TRUE(Unit(1000000));
    ASSERT_TRUE(Unit(2));
    EXPECT_EQ(Unit(1000000)->Owner()->Id, "8");
    EXPECT_EQ(Unit(1000000)->SpecialSkills().size(), 1u);
    EXPECT_TRUE(Unit(2)->SpecialSkills().empty());
    // The local side's own ids start past the temples' 0 and 1.
    EXPECT_EQ(Mode()->FirstTemple()->LastUsedIObjectId, PvpMode::kFirstUnitId);
}

TEST_F(PvpModeTest, AHitLandsOnceAndOnlyFromAUnit) {
    Battle();
    CreateUnit("8", 1000000);
    auto temple = Mode()->GetMainTemple();
    const int health = temple->Health().Value();
    const int damage = Unit(1000000)->Damage().Value();
    // Temple 0 is no unit: a hit "from" it changes nothing.
    Sync("DamageTarget", R"({"attackerId":0,"attackedId":)" + std::to_string(temple->Id()) + R"(,"modificator":0})");
    EXPECT_EQ(temple->Health().Value(), health);
    EXPECT_EQ(Dropped(), 1);
    Sync("DamageTarget", R"({"attackerId":1000000,"attackedId":)" + std::to_string(temple->Id()) + R"(,"modificator":3})");
    EXPECT_EQ(temple->Health().Value(), health - damage - 3);
}

// Each bad event is dropped whole with one log line.
TEST_F(PvpModeTest, BadEventsChangeNothingAndSayWhyOnce) {
    Battle();
    CreateUnit("8", 1000000);
    const std::size_t units = gameplay().GetController<AIController>()->AIUnitsInPlay().size();
    const int health = Mode()->GetMainTemple()->Health().Value();
    const std::pair<const char*, std::string> bad[] = {
        {"Teleport", R"({"unitId":1})"},
        {"CreateUnit", R"({"playerId":"99","characterConfig":3,"direction":"Forward","unitId":5})"},
        {"CreateUnit", R"({"playerId":"8","characterConfig":77,"direction":"Forward","unitId":5})"},
        {"CreateUnit", R"({"playerId":"8","characterConfig":3,"direction":"Up","unitId":5})"},
        {"CreateUnit", R"({"playerId":"8","characterConfig":3,"direction":"Left","unitId":1000000})"},
        {"CreateUnit", R"({"playerId":"8","characterConfig":3,"direction":"Left","unitId":0})"},
        {"CreateUnit", R"({"playerId":"8","characterConfig":"three"})"},
        {"DamageTarget", R"({"attackerId":1000000,"attackedId":1,"modificator":-5})"},
        {"DamageTarget", R"({"attackerId":1000000,"attackedId":1,"modificator":1000000})"},
        {"DamageTarget", R"({"attackerId":1000000,"attackedId":4242,"modificator":0})"},
        {"UseUnitSkill", R"({"skillId":999,"targets":[]})"},
        {"UsePowerup", R"({"powerUpId":3})"},
        {"CreatePowerUp", R"({"id":3,"type":"Lightning","point":0})"},
        {"SyncUnitTransform", R"({"unitId":0,"position":{"x":1,"y":0,"z":0},"waypointId":0})"},
    };
    int expected = 0;
    for (const auto& [kind, data] : bad) {
        Sync(kind, data);
        EXPECT_EQ(Dropped(), ++expected) << kind << " " << data;
    }
    EXPECT_EQ(gameplay().GetController<AIController>()->AIUnitsInPlay().size(), units);
    EXPECT_EQ(Mode()->GetMainTemple()->Health().Value(), health);
}

TEST_F(PvpModeTest, AnOpponentLeavingBeforeTheSceneIsUpCallsTheMatchOffWithoutAWinner) {
    // Away from the battlefield, so that the match's scene takes frames to load.
    auto& scenes = App::Get<IScenesManager>();
    scenes.ChangeScene(Common::AppState::Main);
    ASSERT_TRUE(FramesUntil([&] { return scenes.IsSceneLoaded(); }, kStep));
    Room(Net::GameplayEventType::PlayersUpdated, kPlayers);
    ASSERT_FALSE(Mode()->ModeStarted());
    Room(Net::GameplayEventType::PlayersUpdated, R"({"players":[{"id":1,"isMaster":true,"config":{"userId":"7","name":"Me"}}]})");
    auto match = battle().CurrentMatch();
    EXPECT_EQ(match->Status, Common::MatchStatusType::Ended);
    EXPECT_EQ(match->EndType, Common::MatchEndType::Canceled);
    EXPECT_NE(match->PlayerWon, "7");
    // The scene that loads after it sets nothing up.
    Frames(20, kStep);
    EXPECT_FALSE(Mode() && Mode()->ModeStarted());
}

TEST_F(PvpModeTest, AnOpponentLeavingMidMatchWinsItForTheOneWhoStaysOnce) {
    Battle();
    int ended = 0;
    auto counted = battle().MatchEndedEvent().Subscribe([&](std::shared_ptr<Match>) { ++ended; });
    Room(Net::GameplayEventType::PlayersUpdated, R"({"players":[{"id":1,"isMaster":true,"config":{"userId":"7","name":"Me"}}]})");
    // The 5-second end runs; a second leave report during it changes nothing.
    Room(Net::GameplayEventType::PlayersUpdated, R"({"players":[]})");
    ASSERT_TRUE(FramesUntil([&] { return ended > 0; }, kStep));
    Frames(40, kStep);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(battle().CurrentMatch()->EndType, Common::MatchEndType::Win);
    EXPECT_EQ(battle().CurrentMatch()->PlayerWon, "7");
}

TEST_F(PvpModeTest, ALostConnectionWithoutReconnectionCallsTheMatchOffWithTheNotice) {
    Battle();
    network.DisconnectedEvent.Raise();
    auto match = battle().CurrentMatch();
    EXPECT_EQ(match->EndType, Common::MatchEndType::Canceled);
    EXPECT_TRUE(ui().IsPopupShown<InfoPopup>());
}

TEST_F(PvpModeTest, TheOpponentsDropAndReturnAreShown) {
    Battle();
    Room(Net::GameplayEventType::PlayerDisconnected, R"({"id":0,"graceSeconds":20})", "Reconnecting");
    EXPECT_TRUE(Mode()->OpponentReconnecting());
    Frames(1, kStep);
    auto* panel = ui().ScreenRoot("GamePage")->transform()->Find("Panel_MatchBegin");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->Find("Text_TimeToStartMatch")->gameObject()->GetComponent<engine::Text>()->text(), "Opponent reconnecting...");
    Room(Net::GameplayEventType::PlayerJoined, R"({"id":0,"isMaster":true,"config":{"userId":"8","name":"Host"},"roomId":5})", "Returned");
    EXPECT_FALSE(Mode()->OpponentReconnecting());
    Frames(1, kStep);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(battle().CurrentMatch()->Status, Common::MatchStatusType::Battle);
}

// The arena configuration has power-ups; the local side is not the master, so they come from the room.
class PvpPowerUpTest : public PvpModeTest {
protected:
    const char* Config() const override { return "arena_game_config.json"; }
};

// Both sides touched it at once: the first use the room relays counts on both devices, the other
// is dropped; a local touch only asks.
TEST_F(PvpPowerUpTest, APowerUpTouchedOnBothSidesAtOnceHasOneEffect) {
    Battle();
    Sync("CreatePowerUp", R"({"id":0,"type":"NoCooldowns","point":0})");
    auto& powerups = *gameplay().GetController<PowerupsController>();
    ASSERT_EQ(powerups.PowerUpsInPlay().size(), 1u);
    auto powerUp = powerups.PowerUpsInPlay()[0];
    std::vector<std::string> users;
    auto used = powerups.PowerUpUsedEvent().Subscribe([&](PowerUpBase*, Player* caller) { users.push_back(caller->Id); });
    powerUp->Touch(Mode()->GetMainPlayer());
    EXPECT_FALSE(powerUp->IsUsed());
    Room(Net::GameplayEventType::SyncData, R"({"target":"All","playerId":0,"data":{"powerUpId":0}})", "UsePowerup");
    Room(Net::GameplayEventType::SyncData, R"({"target":"All","playerId":1,"data":{"powerUpId":0}})", "UsePowerup");
    EXPECT_EQ(users, (std::vector<std::string>{"8"}));
    EXPECT_EQ(Dropped(), 1);
}

// A server that never answers (nothing listens on its port) ends the search at its time-out, once.
TEST_F(PvpModeTest, ASearchThatNeverJoinsARoomEndsAtItsTimeOut) {
    Net::SocketIONetwork unreachable;
    Net::ServerData data;
    data.serverType = Net::ServerType::Local;
    data.servers.push_back(Net::ServerData::HostInfo{Net::ServerType::Local, "ws://127.0.0.1", 1, false, false,
                                                     Net::TransportType::WebSocket, Net::ClientLogLevel::None});
    unreachable.Start(data);
    Networking::Matchmaker matchmaker(unreachable, gameplay().Battle(), 2.0f);
    int notFound = 0;
    auto counted = matchmaker.MatchNotFoundEvent.Subscribe([&] { ++notFound; });
    matchmaker.FindMatch();
    for (int i = 0; i < 12 && notFound == 0; ++i) matchmaker.Update(0.25f);
    EXPECT_EQ(notFound, 1);
    EXPECT_TRUE(matchmaker.Canceled);
    matchmaker.Update(0.25f);
    EXPECT_EQ(notFound, 1);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

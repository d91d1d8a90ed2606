// Every room record reads back what it writes, under its wire names.
#include <gtest/gtest.h>

#include "plugins/socketio/SocketIO.h"
#include "protocol/room/CreatePowerUpSyncData.h"
#include "protocol/room/CreateUnitSyncData.h"
#include "protocol/room/DamageTargetSyncData.h"
#include "protocol/room/FindAndJoinRoomData.h"
#include "protocol/room/HostRoomData.h"
#include "protocol/room/JoinRoomData.h"
#include "protocol/room/LeaderboardItem.h"
#include "protocol/room/NetworkGameEvent.h"
#include "protocol/room/PlayerDisconnectedData.h"
#include "protocol/room/PlayerJoinedData.h"
#include "protocol/room/PlayersUpdatedData.h"
#include "protocol/room/PowerUpUsedData.h"
#include "protocol/room/SetRoomJoinStatusData.h"
#include "protocol/room/UnitSkillUsedData.h"

namespace Quillmoor::Networking::test {
namespace {

using namespace Quillmoor::Lanefall::Networking;

// Needs a type with operator==. The text is compared exactly, so member order and spacing count as
// well as the names, and both tools must write the same text and read it back to an equal value.
template <class T> void ExpectRoundTrip(const T& value, const char* json) {
    for (auto tool : {SerializationToolType::BasicJson, SerializationToolType::FullJson}) {
        std::string text = Tools::Serialize(value, tool);
        EXPECT_EQ(text, json);
        EXPECT_EQ(Tools::Deserialize<T>(text, tool), value) << text;
    }
}

// The records are filled by position, so a member added or moved in a struct shifts the values
// here and changes the expected text.
TEST(RoomRecordsTest, EveryRecordReadsBackWhatItWrites) {
    PlayerConfig player{"u", "Ann"};
    ExpectRoundTrip(HostRoomData{{"Development", "pw", true}, player},
                    R"({"config":{"type":"Development","password":"pw","private":true},"userConfig":{"userId":"u","name":"Ann"}})");
    // An empty password is still written as "", not left out.
    ExpectRoundTrip(FindAndJoinRoomData{{"Development", "", false}, player},
                    R"({"config":{"type":"Development","password":"","private":false},"userConfig":{"userId":"u","name":"Ann"}})");
    // The id is 2^53 + 1, which a double cannot hold: passing through one would turn it into
    // 9007199254740992. It must stay an integer all the way.
    ExpectRoundTrip(JoinRoomData{9007199254740993, "", player}, R"({"serverId":9007199254740993,"password":"","userConfig":{"userId":"u","name":"Ann"}})");
    ExpectRoundTrip(SetRoomJoinStatusData{7, "u", true}, R"({"serverId":7,"userId":"u","status":true})");
    ExpectRoundTrip(RoomInfo{7, "Development", 1, 2, false}, R"({"id":7,"type":"Development","connected":1,"maxConnections":2,"isStarted":false})");
    // The same player record is called "config" inside a player entry but "userConfig" in the
    // requests above; the name belongs to the enclosing record.
    ExpectRoundTrip(PlayersUpdatedData{{{0, true, player}, {1, false, {"v", "Bo"}}}},
                    R"({"players":[{"id":0,"isMaster":true,"config":{"userId":"u","name":"Ann"}},{"id":1,"isMaster":false,"config":{"userId":"v","name":"Bo"}}]})");
    // The player's fields stand at the top level with roomId after them, not in a nested object.
    ExpectRoundTrip(PlayerJoinedData{1, false, player, 7}, R"({"id":1,"isMaster":false,"config":{"userId":"u","name":"Ann"},"roomId":7})");
    ExpectRoundTrip(PlayerDisconnectedData{1}, R"({"id":1})");
    ExpectRoundTrip(LeaderboardItem{"u", "Ann", 42}, R"({"userId":"u","name":"Ann","value":42})");
    ExpectRoundTrip(NetworkGameEvent{"SyncData", "CreateUnit"}, R"({"type":"SyncData","dataType":"CreateUnit"})");
    ExpectRoundTrip(CreatePowerUpSyncData{3, "Heal", 1}, R"({"id":3,"type":"Heal","point":1})");
    // The targets are a plain array of ids, in the order given.
    ExpectRoundTrip(UnitSkillUsedData{5, {1, 2}}, R"({"skillId":5,"targets":[1,2]})");
    ExpectRoundTrip(PowerUpUsedData{3}, R"({"powerUpId":3})");
    // A negative modificator keeps its sign.
    ExpectRoundTrip(DamageTargetSyncData{1, 2, -3}, R"({"attackerId":1,"attackedId":2,"modificator":-3})");
}

}  // namespace
}  // namespace Quillmoor::Networking::test

/*
 * Pins the exact texts that Tools writes and the inputs it accepts or refuses: JSON in its two
 * forms, rounded numbers, cipher texts and enumeration names, together with GameEvent's reading of
 * its data. Most checks compare whole strings, because the other side reads those bytes, so a
 * change in key order or number format fails here. Refusals are checked by exception type, which
 * separates misuse from malformed input. The tests need no server and no order among themselves;
 * the one that enciphers sets the key first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "plugins/socketio/GameEvent.h"
#include "plugins/socketio/Tools.h"
#include "protocol/MalformedText.h"
#include "protocol/room/ClientGameplayEvent.h"
#include "protocol/room/CreateUnitSyncData.h"
#include "protocol/room/NetworkVector3.h"
#include "protocol/room/RoomInfo.h"
#include "protocol/room/SyncData.h"
#include "protocol/room/SyncTransformUnitSyncData.h"

namespace Quillmoor::Networking::test {
namespace {

using Quillmoor::Lanefall::Networking::CreateUnitSyncData;
using Quillmoor::Lanefall::Networking::SyncTransformUnitSyncData;
using Tool = SerializationToolType;

// The deployment texts of resources/Data/Settings.json; the expected cipher texts come from node's
// crypto module, which is what the room server deciphers with.
constexpr const char* kKey = "R6xrlGXZIw5Mlo3DVU9MCCoUaIbAbFGA";
constexpr const char* kIv = "O18UdC6aylg36KTQ";

TEST(ToolsTest, AGameplayEventIsWrittenAsTheRoomServerReadsIt) {
    ClientGameplayEvent<SyncData<CreateUnitSyncData>> event;
    event.type = GameplayEventType::SyncData;
    event.dataType = "CreateUnit";
    event.data = {"All", {"p-1", 3, "Left", 7}};
    // The comparison covers key order too. wave was not given above but is still written, with its
    // default.
    EXPECT_EQ(Tools::Serialize(event.GetNetworked(), Tool::BasicJson),
              R"({"dataType":"CreateUnit","data":{"target":"All","data":{"playerId":"p-1","characterConfig":3,"direction":"Left","unitId":7,"wave":false}},"type":"SyncData"})");
}

TEST(ToolsTest, RoomParametersTravelOnlyAsFullJson) {
    NetworkDictionary parameters{{"MatchId", "m-1"}, {"PlayerReady_0", "u-0"}};
    EXPECT_EQ(Tools::Serialize(parameters, Tool::FullJson), R"({"MatchId":"m-1","PlayerReady_0":"u-0"})");
    // A logic_error, not a codec error: asking for this form is a mistake of the caller, not of
    // the data.
    EXPECT_THROW(Tools::Serialize(parameters, Tool::BasicJson), std::logic_error);
}

TEST(ToolsTest, AnAbsentRecordIsEmptyInBasicJsonAndNullInFullJson) {
    const RoomInfo* absent = nullptr;
    EXPECT_EQ(Tools::Serialize(absent, Tool::BasicJson), "");
    EXPECT_EQ(Tools::Serialize(absent, Tool::FullJson), "null");
}

TEST(ToolsTest, ReadingTakesMissingKeysAsDefaultsAndRefusesWrongTypesWhole) {
    // extra is unknown and skipped; maxConnections is missing and reads as 0.
    auto room = Tools::Deserialize<RoomInfo>(R"({"id":12,"type":"Development","extra":[1]})", Tool::BasicJson);
    EXPECT_EQ(room.id, 12);
    EXPECT_EQ(room.maxConnections, 0);
    // The cases are a text for a number, a fraction for an integer, 4294967296 (2 to the power 32,
    // too large for 32 bits), a number for a flag, an array for the record, and a number for a
    // text.
    struct Case {
        const char* json;
    } bad[] = {{R"({"id":"12"})"}, {R"({"id":1.5})"}, {R"({"connected":4294967296})"}, {R"({"isStarted":1})"}, {R"([1])"},
               {R"({"type":3})"}};
    for (const auto& c : bad) EXPECT_THROW(Tools::Deserialize<RoomInfo>(c.json, Tool::BasicJson), JsonCodecError) << c.json;
    // Cut off in the middle, this fails as JSON before any field is read, so the exception type is
    // left open.
    EXPECT_ANY_THROW(Tools::Deserialize<RoomInfo>("{\"id\":", Tool::BasicJson));
}

TEST(ToolsTest, NumbersBeyondADoublesRangeAreMalformedJson) {
    // A double ends near 1.8e308, so these exponents overflow it. The last one is itself an
    // enormous number behind leading zeros. They must fail as parse errors and not turn into
    // infinity.
    for (const char* json : {"1e999", R"({"id":-1E400})", R"([{"connected":8E0000000000000000000000609262410519361756}])"})
        EXPECT_THROW(Tools::Deserialize<std::vector<RoomInfo>>(json, Tool::FullJson), Json::parse_error) << json;
}

TEST(ToolsTest, APositionIsWrittenAsTextsAndReadAsNumbersOrTexts) {
    SyncTransformUnitSyncData<NetworkVector3String> sent{4, {Tools::SmartRoundFormat(1.2345678f, 2), Tools::SmartRoundFormat(5.0f, 2),
                                                             Tools::SmartRoundFormat(-0.555f, 2)}, 2};
    std::string json = Tools::Serialize(sent, Tool::BasicJson);
    EXPECT_EQ(json, R"({"unitId":4,"position":{"x":"1.23","y":"5","z":"-0.56"},"waypointId":2})");
    auto read = Tools::Deserialize<SyncTransformUnitSyncData<NetworkVector3Float>>(json, Tool::BasicJson);
    EXPECT_FLOAT_EQ(read.position.x, 1.23f);
    EXPECT_FLOAT_EQ(read.position.z, -0.56f);
    // The three fields mix a fraction, a text and an integer, and all are accepted. A decimal
    // comma, as in the refused case below, is not.
    auto numbers = Tools::Deserialize<NetworkVector3Float>(R"({"x":1.5,"y":"2","z":-3})", Tool::BasicJson);
    EXPECT_FLOAT_EQ(numbers.y, 2.0f);
    EXPECT_THROW(Tools::Deserialize<NetworkVector3Float>(R"({"x":"1,5"})", Tool::BasicJson), JsonCodecError);
}

TEST(ToolsTest, SmartRounding) {
    // digits is an upper limit, not a fixed width: 2.5 stays "2.5" and 5 loses its fraction. The
    // rows round downwards, not to the nearest: 0.001 gives 0, -0.001 gives -0.01, and 123456.7
    // with no digits gives 123456.
    struct Case {
        float value;
        int digits;
        const char* text;
        // Digits after the point once rounded: "1.23" has 2, "0.00001" has 5.
        int count;
    } cases[] = {{1.2345678f, 2, "1.23", 2}, {5.0f, 2, "5", 0}, {2.5f, 2, "2.5", 1}, {-0.555f, 2, "-0.56", 2}, {0.001f, 2, "0", 0},
                 {-0.001f, 2, "-0.01", 2}, {123456.7f, 0, "123456", 0}, {12.0f, 3, "12", 0}, {1e-5f, 6, "0.00001", 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(Tools::SmartRoundFormat(c.value, c.digits), c.text) << c.value;
        EXPECT_EQ(Tools::GetCountDigits(Tools::SmartRoundDecimal(c.value, c.digits)), c.count) << c.value;
    }
    EXPECT_FLOAT_EQ(Tools::SmartRound(1.2345678f, 2), 1.23f);
}

TEST(ToolsTest, TheCipherMatchesTheRoomServersAndRefusesWhatItCannotRead) {
    Tools::SetCipher(kKey, kIv);
    // The 25 bytes of text become 32 bytes of cipher text, and the 12 UTF-8 bytes of the next line
    // become 16.
    EXPECT_EQ(Tools::Encrypt(R"({"dataType":"CreateUnit"})"), "ZlO/GPeS8zVlexc+LOV+yukE7bw/z5DxZMUaHEATIww=");
    EXPECT_EQ(Tools::Decrypt("xlzC0F/uiUe4t7BBQinWoA=="), "Привет");
    // Equal input gives equal output, which the send log test relies on when it computes the
    // expected line.
    EXPECT_EQ(Tools::Encrypt("same"), Tools::Encrypt("same"));
    EXPECT_EQ(Tools::Decrypt(Tools::Encrypt("{\"a\":1}")), "{\"a\":1}");
    // Written as try and catch because the message is checked as well as the type.
    try {
        Tools::Encrypt("");
        ADD_FAILURE() << "an empty text enciphered";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("json"), std::string::npos);
    }
    EXPECT_THROW(Tools::Decrypt(""), std::invalid_argument);
    using Quillmoor::Lanefall::Protocol::MalformedText;
    // In turn: characters outside Base64, three bytes where a whole block of 16 is needed, one
    // full block that does not decipher properly, and the good text above without its last two
    // characters.
    for (const char* bad : {"not base64!", "AAAA", "ZlO/GPeS8zVlexc+LOV+yQ==", "ZlO/GPeS8zVlexc+LOV+yukE7bw/z5DxZMUaHEATIw"})
        EXPECT_THROW(Tools::Decrypt(bad), MalformedText) << bad;
    EXPECT_THROW(Tools::SetCipher("short", kIv), std::invalid_argument);
}

TEST(ToolsTest, EnumerationNamesAreExact) {
    EXPECT_EQ(Tools::Parse<GameplayEventType>("SyncData"), GameplayEventType::SyncData);
    // The number is pinned too, so an enumerator inserted before this one fails the test.
    EXPECT_EQ(static_cast<int>(Tools::Parse<GameplayEventType>("SyncData")), 5);
    EXPECT_THROW(Tools::Parse<GameplayEventType>("syncData"), std::invalid_argument);
    EXPECT_THROW(Tools::Parse<GameplayEventType>(""), std::invalid_argument);
    EXPECT_EQ(NameOf(NetworkEventType::SetRoomJoinStatus), "SetRoomJoinStatus");
    EXPECT_EQ(NameOf(EventTargetType::Others), "Others");
}

TEST(ToolsTest, GameDataIsParsedOnceAndKept) {
    GameEvent event(GameplayEventType::SyncData, "CreateUnit", R"({"target":"All","data":{"unitId":9}})");
    const auto& first = event.GetGameData<SyncData<CreateUnitSyncData>>(Tool::BasicJson);
    // With the text spoiled, a second parse would throw. The same address and the value 9 show
    // that the kept record is returned.
    event.data = "no longer JSON";
    const auto& second = event.GetGameData<SyncData<CreateUnitSyncData>>(Tool::BasicJson);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.data.unitId, 9);
    GameEvent parameters(GameplayEventType::RoomParameters, "", R"({"MatchId":"m","n":2})");
    EXPECT_EQ(parameters.GetRoomParameters().at("n"), 2);
}

}  // namespace
}  // namespace Quillmoor::Networking::test

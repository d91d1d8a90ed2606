/*
 * Pins selected enumerators to their numbers and checks the conversions between enum values, names
 * and numbers in both directions. Hand-picked cases cover letter case, refused texts and values
 * without a member. A round trip over the EnumNames entries then covers the listed members of the
 * enums named in the last test. A member absent from those entries is not visited by that loop, so
 * it gives no failure there.
 */
#include <gtest/gtest.h>

#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall::test {
namespace {

using namespace Common;

// The numeric values travel over the network; these are the ones most easily shifted by an edit.
TEST(Enumerators, KeepTheirContractValues) {
    // An enumerator without a number of its own takes its predecessor's plus one, so inserting or
    // deleting a member can shift the later ones.
    EXPECT_EQ(static_cast<int>(APIServerRequest::GetMessages), 16);
    EXPECT_EQ(static_cast<int>(APIServerRequest::SendMessage), 18);
    EXPECT_EQ(static_cast<int>(APIServerRequest::ResetPassword), 20);
    EXPECT_EQ(static_cast<int>(SoundType::MatchBegins), 11);
    EXPECT_EQ(static_cast<int>(SpellType::FireWindAttack), 10);
    EXPECT_EQ(static_cast<int>(Direction::Forward), 5);
    EXPECT_EQ(static_cast<int>(TargetType::EnemyPlayer), 6);
    EXPECT_EQ(static_cast<int>(NetworkEvent::UsePowerup), 5);
    EXPECT_EQ(static_cast<int>(QualityLevel::Ultra), 4);
}

TEST(Enumerators, ReadFromNamesInAnyCaseOrFromListedNumbers) {
    EXPECT_EQ(EnumFromName<CharacterType>("Mili"), CharacterType::Mili);
    EXPECT_EQ(EnumFromName<CharacterType>("rangeuniversal"), CharacterType::RangeUniversal);
    EXPECT_EQ(EnumFromName<PowerUpType>("NOCOOLDOWNS"), PowerUpType::NoCooldowns);
    EXPECT_EQ(EnumFromName<APIServerRequest>("19"), APIServerRequest::SetOnlineStatus);
    EXPECT_EQ(EnumFromName<MatchEndType>("0"), MatchEndType::Undefined);
    EXPECT_EQ(EnumFromNumber<SpellType>(7), SpellType::LightingBolt);
}

TEST(Enumerators, RefuseUnknownNamesAndUnlistedNumbers) {
    // Matching covers the whole text: "Mili " fails on its trailing space and "1x" on the letter
    // after the digit. "3" is a well-formed number but belongs to no CharacterType member.
    for (const char* text : {"", "Ranged", "Mili ", "3", "-1", "1x", "0x1"})
        EXPECT_FALSE(EnumFromName<CharacterType>(text).has_value()) << text;
    // 17 is the gap between GetMessages (16) and SendMessage (18).
    EXPECT_FALSE(EnumFromName<APIServerRequest>("17").has_value());
    EXPECT_FALSE(EnumFromNumber<Language>(2).has_value());
}

TEST(Enumerators, WriteTheirExactNamesAndUnlistedValuesAsNumbers) {
    EXPECT_EQ(EnumName(SoundType::UIClick), "UIClick");
    EXPECT_EQ(EnumName(APIServerRequest::UpdateLeaderboardValue), "UpdateLeaderboardValue");
    EXPECT_EQ(EnumName(CharacterType::Mili), "Mili");
    // This output does not read back: EnumFromName refuses the same "17".
    EXPECT_EQ(EnumName(static_cast<APIServerRequest>(17)), "17");
}

// Every listed member reads back from its own name and its own number.
template <class E> void ExpectRoundTrips() {
    for (const auto& entry : EnumNames<E>::entries) {
        EXPECT_EQ(EnumFromName<E>(EnumName(entry.value)), entry.value) << entry.name;
        // Decimal digits go through the same EnumFromName as names do, so both spellings must lead
        // to one value.
        EXPECT_EQ(EnumFromName<E>(std::to_string(static_cast<int>(entry.value))), entry.value) << entry.name;
    }
}

// The list is kept by hand: an enum without a line here gets no round trip.
TEST(Enumerators, EveryMemberRoundTrips) {
    ExpectRoundTrips<AppState>();
    ExpectRoundTrips<InputType>();
    ExpectRoundTrips<SoundType>();
    ExpectRoundTrips<GameDataType>();
    ExpectRoundTrips<Direction>();
    ExpectRoundTrips<MatchType>();
    ExpectRoundTrips<CharacterType>();
    ExpectRoundTrips<MatchEndType>();
    ExpectRoundTrips<MatchStatusType>();
    ExpectRoundTrips<ObjectType>();
    ExpectRoundTrips<NetworkEvent>();
    ExpectRoundTrips<APIServerRequest>();
    ExpectRoundTrips<QualityLevel>();
    ExpectRoundTrips<SkillAction>();
    ExpectRoundTrips<SpellType>();
    ExpectRoundTrips<UnitSkillType>();
    ExpectRoundTrips<CurrencyType>();
    ExpectRoundTrips<EventType>();
    ExpectRoundTrips<ActionType>();
    ExpectRoundTrips<RewardType>();
    ExpectRoundTrips<MessageTargetType>();
    ExpectRoundTrips<TargetType>();
    ExpectRoundTrips<PowerUpType>();
    ExpectRoundTrips<Language>();
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

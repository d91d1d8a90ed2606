/*
 * Checks which kind of player a match creates for the local side: an AutoPlayer with the autoplay
 * launch option, a plain player without it. The options go in through BootArena, before
 * StartTraining creates both sides. The configuration name is static state of AutoPlayer, so it
 * must be set before the player that should use it is created.
 */
#include "game/Gameplay/Objects/Players/AutoPlayer.h"

#include <set>
#include <stdexcept>

#include "game/tests/ArenaFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::Direction;

class AutoPlayerTest : public ArenaFixture {
protected:
    static LaunchOptions Autoplay() {
        LaunchOptions options;
        options.autoplay = true;
        return options;
    }
};

TEST_F(AutoPlayerTest, InAnAutomaticRunTheLocalSideIsAutomaticAndPlaysByTheNamedRecord) {
    BootArena(Autoplay());
    mode = StartTraining();
    ASSERT_TRUE(mode && mode->ModeStarted());
    // Without a name, the first record.
    auto automatic = std::dynamic_pointer_cast<AutoPlayer>(mode->GetMainPlayer());
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(automatic->Config().name, "Eager");
    EXPECT_EQ(automatic->SkillsCooldowns().size(), 2u) << "the local user's loadout";
    auto opponent = mode->GetOpponentPlayer();
    // Autoplay replaces the local side only; the opponent has to stay an ordinary computer player.
    EXPECT_NE(std::dynamic_pointer_cast<AIPlayer>(opponent), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<AutoPlayer>(opponent), nullptr);

    AutoPlayer::SetConfigName("Calm");
    // Calling CreatePlayer directly tries another name without starting a second match.
    auto calm = std::dynamic_pointer_cast<AutoPlayer>(mode->CreatePlayer(players().User()));
    ASSERT_NE(calm, nullptr);
    EXPECT_EQ(calm->Config().name, "Calm");
    AutoPlayer::SetConfigName("Nobody");
    EXPECT_THROW(mode->CreatePlayer(players().User()), std::runtime_error);
}

TEST_F(AutoPlayerTest, OtherwiseTheLocalSideIsAPlainPlayer) {
    BootArena();
    mode = StartTraining();
    ASSERT_TRUE(mode && mode->ModeStarted());
    EXPECT_EQ(std::dynamic_pointer_cast<AIPlayer>(mode->GetMainPlayer()), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<AIPlayer>(mode->CreatePlayer(players().User())), nullptr);
}

TEST_F(AutoPlayerTest, OverAMatchItSpreadsItsUnitsOverAllThreeLines) {
    AutoPlayer::SetConfigName("Eager");
    BootArena(Autoplay());
    std::multiset<Direction> mine;
    std::set<Direction> theirs;
    // Subscribed before the match starts so that no unit is missed. The multiset counts units per
    // line; for the opponent only the lines themselves matter.
    Listen(battle().UnitCreatedEvent(), [&](AIUnit*, Player* owner, Direction line) {
        if (owner->Id == kLocalId) mine.insert(line);
        else theirs.insert(line);
    });
    mode = StartTraining();
    ASSERT_TRUE(mode && mode->ModeStarted());
    ASSERT_TRUE(RunToBattle());
    Frames(120, kStep);  // 30 s of battle
    ASSERT_TRUE(battle().MatchStarted());
    // At Eager's global cooldown of 2 s, 30 s leave room for about 15 actions.
    EXPECT_GT(mine.size(), 10u);
    for (Direction line : {Direction::Left, Direction::Forward, Direction::Right}) EXPECT_GT(mine.count(line), 1u) << Common::EnumName(line);
    // The computer opponent stays on the centre line, whatever record it was given.
    EXPECT_TRUE(theirs.empty() || theirs == std::set<Direction>{Direction::Forward});
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

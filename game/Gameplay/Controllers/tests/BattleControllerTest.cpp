/*
 * Exercises the battle controller on a live training match: its list of registered objects, the
 * closing of a match and the making of units. The fixture boots the battle and starts the training
 * mode before each test, so both temples are already registered when a test body begins. Tests
 * then call the controller directly and compare its list, its match record and the announced event
 * with what the mode holds. Closing a match needs the battle phase, which RunToBattle reaches
 * first.
 */
#include "game/Gameplay/Controllers/BattleController.h"

#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "engine/platform/Screen.h"
#include "game/tests/BattleFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::MatchEndType;

class BattleControllerFixture : public BattleFixture {
protected:
    std::shared_ptr<ModeBase> mode;
    void SetUp() override {
        BootBattle();
        mode = StartTraining();
        ASSERT_TRUE(mode && mode->ModeStarted());
    }
};

TEST_F(BattleControllerFixture, UnregisteringRemovesOnlyTheFirstEntry) {
    std::shared_ptr<IObject> first = mode->FirstTemple(), second = mode->SecondTemple();
    // The list accepts duplicates and keeps their order: {first, second} becomes {first, second,
    // first}, and one removal takes the front copy, leaving {second, first}.
    battle().RegisterObject(first);
    ASSERT_EQ(battle().RegisteredObjects(), (std::vector<std::shared_ptr<IObject>>{first, second, first}));
    battle().UnregisterObject(first.get());
    EXPECT_EQ(battle().RegisteredObjects(), (std::vector<std::shared_ptr<IObject>>{second, first}));
    // A null pointer removes nothing. The next call takes the last copy of first, and the one
    // after it finds no match and must leave second alone.
    battle().UnregisterObject(nullptr);
    battle().UnregisterObject(first.get());
    battle().UnregisterObject(first.get());
    EXPECT_EQ(battle().RegisteredObjects(), (std::vector<std::shared_ptr<IObject>>{second}));
    battle().ResetAll();
    EXPECT_TRUE(battle().RegisteredObjects().empty());
    EXPECT_TRUE(battle().CurrentMatch()) << "a reset keeps the match record";
}

TEST_F(BattleControllerFixture, ClosingSetsTheResultEvenForACanceledMatch) {
    ASSERT_TRUE(RunToBattle());
    auto match = battle().CurrentMatch();
    std::vector<std::shared_ptr<Match>> closed;
    // The check inside the handler pins the order: the match must be stopped before listeners are
    // told about it.
    battle().MatchEndedEvent().Add([&](std::shared_ptr<Match> m) {
        closed.push_back(m);
        EXPECT_FALSE(battle().MatchStarted()) << "already stopped when announced";
    });
    battle().EndMatch("77", MatchEndType::Canceled);
    ASSERT_EQ(closed, (std::vector<std::shared_ptr<Match>>{match}));
    EXPECT_FALSE(match->Started);
    EXPECT_EQ(match->Status, Common::MatchStatusType::Ended);
    EXPECT_EQ(match->EndType, MatchEndType::Canceled);
    EXPECT_EQ(match->PlayerWon, "77");
    EXPECT_EQ(engine::Screen::Current().sleepTimeout, engine::Screen::kSystemSetting);
    EXPECT_EQ(battle().CurrentMatch(), match) << "kept for the rewards step";
}

TEST_F(BattleControllerFixture, UnitsAreMadeAtTheOwnersSpawnPointAndRegisteredWithTheirId) {
    auto config = std::make_shared<CharacterInfoConfig>(*gameplay().GetGameConfig()->GetCharacterConfigById(3));
    auto [created, unit] = battle().CreateUnit(mode->SecondPlayer(), config, Common::Direction::Left, 1000000);
    ASSERT_TRUE(created);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->Id(), 1000000);
    EXPECT_EQ(unit->Owner(), mode->SecondPlayer());
    EXPECT_EQ(unit->Transform()->position(), mode->SecondTemple()->GetUnitSpawnPoint(Common::Direction::Left)->position());
    // Two temples plus the new unit make three, and a new entry goes to the end.
    ASSERT_EQ(battle().RegisteredObjects().size(), 3u);
    EXPECT_EQ(battle().RegisteredObjects().back(), unit);
    EXPECT_EQ(gameplay().GetController<AIController>()->AIUnitsInPlay().back(), unit);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

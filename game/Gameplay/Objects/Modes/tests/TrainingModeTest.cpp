/*
 * Drives whole training matches through the battle fixture, from the ready check and countdown to
 * waves, fallen temples and cancellation. SetUp hooks three events before it starts the mode, and
 * the tests read the vectors those handlers fill. Time moves by calls to Frames, so a test steps
 * the match and then compares clock, units or results. RunToBattle carries a test past the
 * countdown, and a regular end needs further frames before the match closes. The last test starts
 * without a configuration and expects no mode.
 */
#include "game/Gameplay/Objects/Modes/TrainingMode.h"

#include <algorithm>
#include <map>
#include <string>

#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/Settings/Constants.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "game/tests/BattleFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::MatchEndType;

// Starts a training match before the test body runs. The handlers are added ahead of StartTraining
// because the mode announces its start before SetUp returns, and a later subscriber would miss it.
class TrainingFixture : public BattleFixture {
protected:
    // Shared ownership keeps the mode and its temples readable after the controller has let go of
    // it, which the time-out and temple tests rely on.
    std::shared_ptr<ModeBase> mode;
    std::vector<Common::MatchType> started, ended;
    // Holding the match itself lets a test read its end type and winner after the battle is over.
    std::vector<std::shared_ptr<Match>> closed;
    void SetUp() override {
        BootBattle();
        modes().ModeStartedEvent().Add([this](Common::MatchType t) { started.push_back(t); });
        modes().ModeEndedEvent().Add([this](Common::MatchType t) { ended.push_back(t); });
        battle().MatchEndedEvent().Add([this](std::shared_ptr<Match> m) { closed.push_back(m); });
        mode = StartTraining();
        // A fatal failure in SetUp skips the test body, so the tests can use mode without a null
        // check.
        ASSERT_TRUE(mode);
    }
};

TEST_F(TrainingFixture, RegistersTheMatchAndSetsUpBothSidesWhenTheLevelHasLoaded) {
    auto match = battle().CurrentMatch();
    ASSERT_TRUE(match);
    EXPECT_EQ(match->MatchType, Common::MatchType::Training);
    EXPECT_TRUE(match->Started);
    EXPECT_EQ(match->Status, Common::MatchStatusType::Begins);
    EXPECT_EQ(match->PlayerWon, "-1");
    EXPECT_EQ(match->CreatorId, "");
    ASSERT_EQ(match->UsersInMatch.size(), 2u);
    // Index 0 is the local user and index 1 the computer opponent; the size assertion above stops
    // the test before a read past the end.
    const User& ai = match->UsersInMatch[1];
    EXPECT_EQ(ai.Id, "1");
    EXPECT_EQ(ai.NameTag, "Bot");
    EXPECT_EQ(ai.Avatar, 4);
    ASSERT_EQ(ai.Skills.size(), 2u);
    // Copies of the configured actions, in the opponent's order.
    for (std::size_t i = 0; i < ai.Skills.size(); ++i) {
        ASSERT_TRUE(ai.Skills[i]) << i;
        // Ids start at 1 and slots at 0, so slot 0 must hold action 1 and slot 1 action 2.
        EXPECT_EQ(ai.Skills[i]->Id(), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(engine::Screen::Current().sleepTimeout, engine::Screen::kNeverSleep);

    EXPECT_EQ(mode->Type(), Common::MatchType::Training);
    // The extra quarter second is used up by the first battle frame, which leaves exactly 180; the
    // time-out test checks that value.
    EXPECT_EQ(mode->MatchTime(), 180.25f);
    EXPECT_TRUE(mode->ModeStarted());
    // Comparing the whole vector also fails on a second announcement, not just on a missing one.
    EXPECT_EQ(started, (std::vector<Common::MatchType>{Common::MatchType::Training}));
    EXPECT_TRUE(mode->FirstPlayer()->ReadyForMatch && mode->SecondPlayer()->ReadyForMatch);
    EXPECT_EQ(mode->SecondPlayer()->Name, "Bot");
    auto& objects = battle().RegisteredObjects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], std::static_pointer_cast<IObject>(mode->FirstTemple()));
    EXPECT_EQ(objects[1], std::static_pointer_cast<IObject>(mode->SecondTemple()));
}

TEST_F(TrainingFixture, QueriesFindTheLocalSideAndTheComputerOpponent) {
    auto local = mode->FirstPlayer();
    auto ai = mode->SecondPlayer();
    EXPECT_EQ(mode->GetMainPlayer(), local);
    EXPECT_EQ(mode->GetOpponentPlayer(), ai);
    EXPECT_EQ(mode->GetPlayerById("1"), ai);
    EXPECT_EQ(mode->GetPlayerById(""), local);
    EXPECT_EQ(mode->GetPlayerById("nobody"), ai) << "falls back to the second side";
    EXPECT_EQ(mode->GetMainTemple(), mode->FirstTemple());
    EXPECT_EQ(mode->GetOpponentTemple(), mode->SecondTemple());
    EXPECT_EQ(mode->GetTempleByOwner(*ai), mode->SecondTemple());
    EXPECT_EQ(mode->GetTempleByOwner(std::string("")), mode->FirstTemple());
    // An object marches on the other side's temple.
    EXPECT_EQ(mode->GetTempleByObject(*mode->FirstTemple()), mode->SecondTemple());
    EXPECT_EQ(mode->GetTempleByObject(*mode->SecondTemple()), mode->FirstTemple());
}

TEST_F(TrainingFixture, TheCountdownWaitsWhileASideIsNotReady) {
    Frames(5, kStep);
    EXPECT_TRUE(battle().MatchPendingToStart());
    // Taken in the middle of the countdown, so that the pause below has a known value to hold.
    float left = battle().TimeToStartMatch();
    EXPECT_LT(left, 5.0f);
    mode->SecondPlayer()->ReadyForMatch = false;
    // Far more frames than the remaining time needs: 21 of them outlast a five second wait
    // elsewhere in these tests. A countdown that ignored the flag would be over by now.
    Frames(60, kStep);
    // The comparison is exact on purpose, since even one step taken while waiting must fail.
    EXPECT_EQ(battle().TimeToStartMatch(), left);
    EXPECT_FALSE(battle().MatchStarted());
    mode->SecondPlayer()->ReadyForMatch = true;
    Frames(1, kStep);
    EXPECT_EQ(battle().TimeToStartMatch(), left - kStep) << "resumes where it stopped";
    // Sounds up to here belong to setup and countdown; the search below starts at this index so
    // that an earlier one cannot satisfy it.
    std::size_t sounds = sound().History().size();
    ASSERT_TRUE(RunToBattle());
    EXPECT_EQ(battle().CurrentMatch()->Status, Common::MatchStatusType::Battle);
    EXPECT_EQ(battle().TimeToStartMatch(), 0);
    EXPECT_FALSE(battle().MatchPendingToStart());
    bool fanfare = false;
    for (std::size_t i = sounds; i < sound().History().size(); ++i)
        fanfare |= sound().History()[i].type == Common::SoundType::MatchBegins && sound().History()[i].parameters.Volume == 0.75f;
    EXPECT_TRUE(fanfare);
}

// Every wave makes each configured character on the three lines of both sides, counted here by
// the match second it came in. Wave units carry id 0; the opponent's own units take ids from its
// temple's counter, which starts at a million.
TEST_F(TrainingFixture, ATimedOutMatchSpawnsAWaveEveryFifteenSecondsAndIsLost) {
    std::vector<std::string> created;
    battle().UnitCreatedEvent().Add([&](AIUnit* unit, Player* player, Common::Direction line) {
        // Units the opponent starts with its own actions during the match would spoil the wave
        // counts, so they are dropped here.
        if (unit->Id() != 0) return;
        static const std::map<Common::Direction, std::string> points{
            {Common::Direction::Left, "Point_Left"}, {Common::Direction::Forward, "Point_Center"}, {Common::Direction::Right, "Point_Right"}};
        created.push_back("character " + std::to_string(unit->GetCharacterInfoConfig().id) + ", player '" + player->Id + "', at '" +
                          points.at(line) + "'");
    });
    ASSERT_TRUE(RunToBattle());
    EXPECT_EQ(mode->MatchTime(), 180.0f) << "the first battle frame counts 181 and leaves 180";
    EXPECT_TRUE(created.empty()) << "181 is no wave second";

    std::map<int, int> unitsBySecond;
    std::vector<std::string> firstWave;
    int frames = 0;
    // One frame takes the clock from 180.25 to 180, so 180 seconds need about 720 frames. The
    // limit of 1000 stops a match that fails to end.
    while (gameplay().GamePlayStarted() && frames++ < 1000) {
        std::size_t before = created.size();
        Frames(1, kStep);
        // The clock has already moved on by one second when the frame ends.
        if (created.size() > before) unitsBySecond[static_cast<int>(mode->MatchTime()) + 1] += static_cast<int>(created.size() - before);
        // Copied after the first frame that made any unit, so the order check below also requires
        // the full wave to arrive within one frame.
        if (firstWave.empty() && !created.empty()) firstWave = created;
    }
    std::map<int, int> expected;
    // Gives 180, 165 and so on down to 15, twelve waves. Each has 2 characters on 3 lines for 2
    // sides, 12 units, and a wave at any other second fails the map comparison.
    for (int second = 180; second >= 15; second -= 15) expected[second] = 12;
    EXPECT_EQ(unitsBySecond, expected);
    std::vector<std::string> order;
    // The nesting is the expected creation order: character outermost, then side, then line from
    // left to right.
    for (const char* character : {"3", "5"})
        for (const char* player : {"", "1"})
            for (const char* point : {"Point_Left", "Point_Center", "Point_Right"})
                order.push_back(std::string("character ") + character + ", player '" + player + "', at '" + point + "'");
    EXPECT_EQ(firstWave, order);
    const auto& units = gameplay().GetController<AIController>()->AIUnitsInPlay();
    // Twelve waves of twelve units, 144 in all, must still be alive.
    EXPECT_EQ(std::count_if(units.begin(), units.end(), [](const auto& unit) { return unit->Id() == 0 && !unit->IsDead(); }), 12 * 12)
        << "the wave units stand where they appeared: they see nothing";

    // The loop can also stop at its frame limit; this tells a real time-out from that.
    EXPECT_LE(mode->MatchTime(), 0.0f);
    EXPECT_TRUE(closed.empty()) << "the end waits five seconds";
    Frames(21, kStep);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]->EndType, MatchEndType::Lose);
    EXPECT_EQ(closed[0]->PlayerWon, Constants::UnknownUserId);
    EXPECT_FALSE(mode->FirstTemple()->IsDead() || mode->SecondTemple()->IsDead());
    EXPECT_EQ(modes().CurrentMode(), nullptr);
    EXPECT_EQ(ended.size(), 2u) << "announced by the mode's dispose and by the controller";
    EXPECT_EQ(engine::Screen::Current().sleepTimeout, engine::Screen::kSystemSetting);
}

// One combination of fallen temples with the result it must give. The winner is compared with a
// string, so by content and not by pointer.
struct FallCase {
    bool firstFalls, secondFalls;
    MatchEndType end;
    const char* winner;
};

class FallenTemple : public TrainingFixture, public ::testing::WithParamInterface<FallCase> {};

// Temples are checked first and in order: when both fall in one frame the first side loses.
TEST_P(FallenTemple, DecidesTheMatch) {
    const FallCase& c = GetParam();
    ASSERT_TRUE(RunToBattle());
    // Setting the health is enough: the temple notices a value below 1 in its next Update and
    // marks itself dead there.
    if (c.firstFalls) mode->FirstTemple()->Health().SetValue(0);
    if (c.secondFalls) mode->SecondTemple()->Health().SetValue(0);
    Frames(1, kStep);
    EXPECT_FALSE(gameplay().GamePlayStarted()) << "the end is requested in the same frame";
    // The dead flag is set in the frame that sees the empty health, while the explosion follows a
    // second later, so both flags can be checked now.
    EXPECT_EQ(mode->FirstTemple()->IsDead(), c.firstFalls);
    EXPECT_EQ(mode->SecondTemple()->IsDead(), c.secondFalls);
    // Outlasts both the one second delay of the explosion and the wait before the match closes.
    Frames(21, kStep);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]->EndType, c.end);
    EXPECT_EQ(closed[0]->PlayerWon, c.winner);
    // A win fells the opponent's temple again, which was already falling: one explosion.
    int explosions = 0;
    // The parent transform singles out the second temple, so the first one's explosion is not
    // counted when both fall.
    for (auto& r : sound().History())
        if (r.type == Common::SoundType::Gameplay && r.kind == SoundManager::Request::Kind::Play &&
            r.parameters.Parent == mode->SecondTemple()->Transform())
            ++explosions;
    EXPECT_EQ(explosions, c.secondFalls ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, FallenTemple,
                         ::testing::Values(FallCase{false, true, MatchEndType::Win, ""}, FallCase{true, false, MatchEndType::Lose, "1"},
                                           FallCase{true, true, MatchEndType::Lose, "1"}),
                         // Named by which temples fall: the default name prints the case's bytes, pointer included,
                         // and a test name that changes between runs cannot be listed once and run later.
                         [](const ::testing::TestParamInfo<FallCase>& info) {
                             const FallCase& c = info.param;
                             // Both is tested first, because a case with two fallen temples would
                             // otherwise be named First and clash with the case where the first
                             // falls alone.
                             return std::string(c.firstFalls && c.secondFalls ? "Both" : c.firstFalls ? "First" : "Second") + "Falls";
                         });

TEST_F(TrainingFixture, ACanceledMatchEndsAtOnceWithTheOpponentAsWinner) {
    ASSERT_TRUE(RunToBattle());
    gameplay().EndGame(mode->GetOpponentPlayer()->Id, MatchEndType::Canceled);
    // No frame runs between the call and this check: a canceled match closes inside EndGame,
    // without the wait of a lost or won one.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]->EndType, MatchEndType::Canceled);
    EXPECT_EQ(closed[0]->PlayerWon, "1");
    EXPECT_FALSE(battle().MatchStarted());
    EXPECT_EQ(modes().CurrentMode(), nullptr);
    EXPECT_EQ(ended.size(), 2u);
}

using TrainingWithoutConfiguration = BattleFixture;

// Boot is used here in place of BootBattle, and the refusal must show as a null mode, no current
// match and exactly one logged message.
TEST_F(TrainingWithoutConfiguration, IsNotStarted) {
    Boot();
    EXPECT_EQ(StartTraining(), nullptr);
    EXPECT_FALSE(battle().CurrentMatch());
    EXPECT_EQ(CountLogged("cannot start a training match"), 1);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

/*
 * Checks how reward trees are added up, what the battle context points to, and how a match ends by
 * a win, a lost connection or a failed reward request. Most tests boot the battle in SetUp, call
 * StartMatch to put a recording mode in play, then raise an event or call the manager directly.
 * The outcome is read from the drawn popups, the sound history, the match handed to the ended
 * event and the flags the mode recorded. Time passes only through Frames, so whatever is checked
 * without a Frames call in between must have happened synchronously.
 */
#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/CameraController.h"
#include "game/Gameplay/Controllers/CombatController.h"
#include "game/Gameplay/Controllers/LevelController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Gameplay/Controllers/VFXController.h"
#include "game/Gameplay/Objects/Modes/TrainingMode.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/INetworkManager.h"
#include "game/Managers/Interfaces/IScenesManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/UI/Popup/PopupKinds.h"
#include "engine/platform/Haptics.h"
#include "game/tests/BattleFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::CurrencyType;
using Common::MatchEndType;
using Common::RewardType;

// Without nested rewards the result is a leaf; with them it is a node whose own amount stands
// beside those of its children.
RewardInfoConfig Reward(RewardType type, int amount, std::vector<RewardInfoConfig> rewards = {}) {
    RewardInfoConfig r;
    r.rewardType = type;
    r.amount = amount;
    r.rewards = std::move(rewards);
    return r;
}

TEST(RewardAmounts, SumsEveryNodeOfTheCurrencyAndGiftsOnlyThroughTheirContents) {
    auto tree = Reward(RewardType::Gift, 5,
                       {Reward(RewardType::Coin, 100), Reward(RewardType::Coin, 20, {Reward(RewardType::Gem, 3)})});
    // The gift's own 5 is no currency and adds nothing, so the coins are 100 + 20 = 120. The 3
    // gems hang under a coin node two levels down, which shows that the sum descends through
    // currency nodes as well as gifts.
    EXPECT_EQ(GameplayManager::CalculateAmountOfReward({tree}, CurrencyType::Coin), 120);
    EXPECT_EQ(GameplayManager::CalculateAmountOfReward({tree}, CurrencyType::Gem), 3);
    EXPECT_EQ(GameplayManager::CalculateAmountOfReward({}, CurrencyType::Coin), 0);
    EXPECT_EQ(GameplayManager::CalculateAmountOfReward({Reward(RewardType::Gem, 7)}, CurrencyType::Coin), 0);
}

// A training match that records how it was ended.
struct RecordingMode : TrainingMode {
    using TrainingMode::TrainingMode;
    // One entry per EndMode call, holding its force flag. Comparing it with a one-element vector
    // checks both how the mode was ended and that it was ended just once.
    std::vector<bool> ended;
    void EndMode(bool force) override {
        ended.push_back(force);
        TrainingMode::EndMode(force);
    }
};

// Boots the battle before each test, so a test that needs launch options of its own has to use
// BattleFixture directly.
class GameplayFixture : public BattleFixture {
protected:
    void SetUp() override { BootBattle(); }
    // Enters the Game state, then swaps the training mode it made for a recording one.
    std::shared_ptr<RecordingMode> StartMatch() {
        App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Game);
        // The resets come after the state change, because entering Game is what makes the mode
        // being replaced, and before the new mode is set, so that they don't clear it.
        modes().ResetAll();
        battle().ResetAll();
        auto mode = std::make_shared<RecordingMode>(gameplay().Battle());
        modes().SetCurrentMode(mode);
        // The caller shares ownership, so the recorded flags can still be read once the match has
        // let go of its mode.
        return mode;
    }
    // Texts of the last drawn popup of that name, or an empty list if none was drawn. It suits
    // messages made of strings alone: any other part, such as a callback, makes any_cast throw.
    std::vector<std::string> Message(const char* popup) {
        auto drawn = ui().DrawnPopups(popup);
        if (drawn.empty()) return {};
        std::vector<std::string> out;
        for (auto& v : std::any_cast<PopupMessage>(drawn.back().message)) out.push_back(std::any_cast<std::string>(v));
        return out;
    }
};

// The battle objects' context carries the very objects the lookups return, and lives with its manager.
TEST_F(GameplayFixture, TheBattleContextHoldsWhatTheLookupsReturn) {
    BattleContextPtr context = gameplay().Battle();
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->ManagerAlive());
    EXPECT_EQ(context->gameplay, &App::Get<IGameplayManager>());
    EXPECT_EQ(context->loadObjects, &App::Get<ILoadObjectsManager>());
    EXPECT_EQ(context->sound, &App::Get<ISoundManager>());
    EXPECT_EQ(context->scenes, &App::Get<IScenesManager>());
    EXPECT_EQ(context->tutorial, &App::Get<ITutorialManager>());
    // Stored as untyped addresses so that pointers to different controller classes fit one table;
    // the row index identifies a failing pair.
    const std::vector<std::pair<const void*, const void*>> controllers = {
        {context->ai, gameplay().GetController<AIController>()},
        {context->battle, gameplay().GetController<BattleController>()},
        {context->camera, gameplay().GetController<CameraController>()},
        {context->combat, gameplay().GetController<CombatController>()},
        {context->level, gameplay().GetController<LevelController>()},
        {context->modes, gameplay().GetController<ModesController>()},
        {context->players, gameplay().GetController<PlayerController>()},
        {context->powerups, gameplay().GetController<PowerupsController>()},
        {context->skills, gameplay().GetController<SkillsController>()},
        {context->vfx, gameplay().GetController<VFXController>()},
    };
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        // Two null pointers would compare equal, so presence is checked separately.
        EXPECT_TRUE(controllers[i].first) << i;
        EXPECT_EQ(controllers[i].first, controllers[i].second) << i;
    }
    EXPECT_EQ(context->world, &world);
    // A mode made with it runs the match as the one the manager makes.
    auto mode = StartMatch();
    EXPECT_TRUE(mode->ModeStarted());
}

TEST_F(GameplayFixture, ResultPopupsShowScoreAndGold) {
    MatchRewardsData data;
    data.winner = Reward(RewardType::Coin, 50);
    data.loser = Reward(RewardType::Coin, 50);
    Match match;
    match.EndType = MatchEndType::Win;
    gameplay().FinishMatchWithRewards(match, data);
    // For the same 50 coins a win shows 51200, which is 50 * 1024, and a defeat 25600, which is 50
    // * 512.
    EXPECT_EQ(Message(ScreenName<WonPopup>::value), (std::vector<std::string>{"51200", "50"}));
    match.EndType = MatchEndType::Lose;
    gameplay().FinishMatchWithRewards(match, data);
    EXPECT_EQ(Message(ScreenName<DefeatPopup>::value), (std::vector<std::string>{"25600", "50"}));
    // Gems don't count as gold, so the coin sum is 0 and the score shown falls to 0 with it.
    data.winner = Reward(RewardType::Gem, 9);
    match.EndType = MatchEndType::Win;
    gameplay().FinishMatchWithRewards(match, data);
    EXPECT_EQ(Message(ScreenName<WonPopup>::value), (std::vector<std::string>{"0", "0"}));
    // A canceled or unfound match must leave the number of UI requests as it was.
    std::size_t before = ui().Requests().size();
    for (auto type : {MatchEndType::Canceled, MatchEndType::NotFound}) {
        match.EndType = type;
        gameplay().FinishMatchWithRewards(match, data);
    }
    EXPECT_EQ(ui().Requests().size(), before);
}

TEST_F(GameplayFixture, NetworkLossCancelsARunningMatchAtOnceAndIsIgnoredInTheMenu) {
    auto& network = App::Get<INetworkManager>();
    network.NetworkStatusChangedEvent().Raise(false);
    EXPECT_FALSE(battle().CurrentMatch());

    auto mode = StartMatch();
    std::shared_ptr<Match> ended;
    battle().MatchEndedEvent().Add([&](std::shared_ptr<Match> m) { ended = m; });
    // A report that the network is up must leave the running match alone.
    network.NetworkStatusChangedEvent().Raise(true);
    EXPECT_FALSE(ended);
    network.NetworkStatusChangedEvent().Raise(false);
    ASSERT_TRUE(ended) << "no five-second wait for a canceled match";
    EXPECT_EQ(ended->EndType, MatchEndType::Canceled);
    EXPECT_EQ(ended->PlayerWon, "1");
    // Ended by force, unlike a won match, which records false.
    EXPECT_EQ(mode->ended, (std::vector<bool>{true}));
    EXPECT_FALSE(gameplay().GamePlayStarted());
}

TEST_F(GameplayFixture, AWonMatchFellsTheOpponentTempleAndClosesAfterFiveSeconds) {
    auto mode = StartMatch();
    auto& haptics = world.Subsystem<engine::Haptics>();
    // Counted from here, so that pulses logged while the match was starting don't matter.
    std::size_t pulses = haptics.Log().size();
    std::shared_ptr<Match> ended;
    battle().MatchEndedEvent().Add([&](std::shared_ptr<Match> m) { ended = m; });
    gameplay().EndGame("me", MatchEndType::Win);
    EXPECT_TRUE(mode->GetOpponentTemple()->IsDead());
    EXPECT_FALSE(mode->GetMainTemple()->IsDead());
    EXPECT_EQ(haptics.Log().size(), pulses + 1);
    Frames(149);  // 4.97 s
    EXPECT_FALSE(ended);
    int explosions = 0;
    // Recognised by its parent: a sound played on the fallen temple's transform. Exactly one may
    // be requested over the whole wait.
    for (auto& r : sound().History())
        if (r.kind == SoundManager::Request::Kind::Play && r.parameters.Parent == mode->GetOpponentTemple()->Transform()) ++explosions;
    EXPECT_EQ(explosions, 1);
    // 149 + 2 = 151 frames at 30 per second is 5.03 s, just past the five-second delay.
    Frames(2);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->EndType, MatchEndType::Win);
    EXPECT_EQ(mode->ended, (std::vector<bool>{false}));
}

TEST_F(GameplayFixture, FrameTimeAdvancesOnlyFromRegistrationToTheEnd) {
    Frames(3, 0.05f);
    // Frames that pass before a match is registered leave the value at zero.
    EXPECT_EQ(gameplay().DeltaTime(), 0.0f);
    StartMatch();
    Frames(2, 0.05f);
    EXPECT_FLOAT_EQ(gameplay().DeltaTime(), 0.05f);
    battle().EndMatch("1", MatchEndType::Lose);
    // The step differs from the earlier 0.05 on purpose: if time still advanced, the value would
    // read 0.02.
    Frames(2, 0.02f);
    EXPECT_FLOAT_EQ(gameplay().DeltaTime(), 0.05f) << "frozen after the match ended";
}

TEST_F(GameplayFixture, RewardFailureOffersTheWayBackToTheMenu) {
    StartMatch();
    gameplay().GetController<PlayerController>()->GetMatchRewardsFailedEvent().Raise("timeout");
    auto drawn = ui().DrawnPopups(ScreenName<InfoPopup>::value);
    ASSERT_FALSE(drawn.empty());
    auto message = std::any_cast<PopupMessage>(drawn.back().message);
    // Guards the indexing below: title, description, then the callback that leads back to the
    // menu.
    ASSERT_EQ(message.size(), 3u);
    EXPECT_EQ(std::any_cast<std::string>(message[0]), "Network error");
    EXPECT_EQ(std::any_cast<std::string>(message[1]), "Failed to get match rewards from server.");
    // The cast succeeds only if the popup was given exactly a std::function<void()>. Calling it
    // stands in for the player's confirmation, and the state must change before any frame runs.
    std::any_cast<std::function<void()>>(message[2])();
    EXPECT_EQ(App::Get<IAppStateManager>().AppState(), Common::AppState::Main);
    // Back in the menu the game music was stopped and the match forgotten.
    bool stopped = false;
    for (auto& r : sound().History())
        if (r.kind == SoundManager::Request::Kind::Stop && r.type == Common::SoundType::GameBackground) stopped = true;
    EXPECT_TRUE(stopped);
    // The match itself is forgotten; its record stays until the next registration.
    EXPECT_FALSE(modes().CurrentMode());
    EXPECT_TRUE(battle().RegisteredObjects().empty());
}

using ConfigurationFixture = BattleFixture;

// The configuration must be available one frame after booting with the file's path; the temple
// health of 1000 shows that its values were read.
TEST_F(ConfigurationFixture, AConfigurationFileIsAnsweredAsIfTheServerSentIt) {
    LaunchOptions options;
    options.config = std::filesystem::path(LANEFALL_TEST_DATA) / "small_game_config.json";
    Boot(options);
    Frames(1);
    ASSERT_TRUE(gameplay().GetGameConfig());
    EXPECT_EQ(gameplay().GetGameConfig()->startTempleHealth, 1000);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

// A booted App with the battle configuration and the test battlefield open, so a training match
// sets up its players and temples as soon as the state turns to Game. Frames run at a quarter
// second, which adds up exactly to whole match seconds.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/tests/AppFixture.h"

namespace Quillmoor::Lanefall::test {

class BattleFixture : public AppFixture {
protected:
    static constexpr float kStep = 0.25f;

    // Boots on the test battlefield with a configuration from the test data delivered. The menu
    // scene is open at boot, so the start-up change to the menu loads nothing that could replace
    // the battlefield later.
    // `options` are the run's, with the configuration file set here.
    void BootBattle(const char* configFile = "battle_game_config.json", LaunchOptions options = {}) {
        options.config = std::filesystem::path(LANEFALL_TEST_DATA) / configFile;
        world.LoadScene("Main");
        Boot(std::move(options));
        // Nobody signs in on the test battlefield: the sign-in form a boot without a user draws
        // would cover the battle and take its touches.
        App::Get<IUIManager>().HidePopup<SignInPopup>();
        Frames(1, kStep);
        world.LoadScene("TestBattlefield");
        ASSERT_TRUE(gameplay().GetGameConfig());
    }
    // Enters the Game state: the training mode registers its match and, the level being open,
    // sets up both sides at once.
    std::shared_ptr<ModeBase> StartTraining() {
        App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Game);
        return modes().CurrentMode();
    }
    // Runs the countdown out; false when the battle has not started by the deadline.
    bool RunToBattle() {
        return FramesUntil([&] { return battle().MatchStarted(); }, kStep);
    }
    int CountLogged(const std::string& prefix) const {
        int n = 0;
        for (auto& line : log)
            if (line.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    GameplayManager& gameplay() { return static_cast<GameplayManager&>(App::Get<IGameplayManager>()); }
    BattleController& battle() { return *gameplay().GetController<BattleController>(); }
    ModesController& modes() { return *gameplay().GetController<ModesController>(); }
};

}  // namespace Quillmoor::Lanefall::test

// A training match on the test battlefield with the arena configuration (power-ups of every kind,
// computer opponents with chosen chances, two spawn actions and a spell action), set up and held
// before its countdown unless a test runs the battle: so only what a test drives moves. The local
// user carries the spawn actions 1 and 2. Frames run at a quarter second.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Players/AIPlayer.h"
#include "game/Gameplay/Objects/Players/AutoPlayer.h"
#include "game/Gameplay/Objects/Powerups/PowerUpBase.h"
#include "game/Managers/TutorialManager.h"
#include "game/Settings/Constants.h"
#include "game/tests/BattleFixture.h"

namespace Quillmoor::Lanefall::test {

class ArenaFixture : public BattleFixture {
protected:
    static constexpr const char* kLocalId = "local";
    std::shared_ptr<ModeBase> mode;

    ~ArenaFixture() override { AutoPlayer::SetConfigName({}); }
    // The fixture's last frame runs after the test's locals are gone: listeners go first.
    void TearDown() override {
        for (auto& remove : _listeners) remove();
        _listeners.clear();
    }
    // Subscribes `handler` to `event` until the test ends.
    template <class... Args, class F> void Listen(engine::Event<Args...>& event, F handler) {
        engine::EventHandle handle = event.Add(std::move(handler));
        _listeners.push_back([&event, handle] { event.Remove(handle); });
    }

    // Boots on the battlefield with the arena configuration and a signed-in local user.
    void BootArena(LaunchOptions options = {}) {
        BootBattle("arena_game_config.json", std::move(options));
        if (HasFatalFailure()) return;
        User& local = players().User();
        local.Id = kLocalId;
        local.NameTag = "Tester";
        local.IsLocalUser = true;
        local.Skills = {skills().GetCloneOfSkillById(1), skills().GetCloneOfSkillById(2)};
        ASSERT_TRUE(local.Skills[0] && local.Skills[1]);
    }
    // The match set up, its countdown held (the opponent is kept from getting ready), and one
    // frame run so the battle frame time is the test step.
    void SetUpHeldMatch() {
        BootArena();
        mode = StartTraining();
        ASSERT_TRUE(mode && mode->ModeStarted());
        mode->SecondPlayer()->ReadyForMatch = false;
        Frames(1, kStep);
    }

    // A computer player playing by the aiPlayers record `name`, with the loadout `skillIds`; not
    // one of the match's sides, so only the test ticks it.
    std::shared_ptr<AIPlayer> Ai(const std::string& name, std::initializer_list<int> skillIds = {1, 2}) {
        User user;
        user.Id = Constants::AIUserId;
        user.NameTag = name;
        for (int id : skillIds) user.Skills.push_back(skills().GetCloneOfSkillById(id));
        return std::make_shared<AIPlayer>(user);
    }
    // A real unit of character `characterId` for `owner` on `line`, made as a spawn action makes it.
    std::shared_ptr<AIUnit> Spawn(const std::shared_ptr<Player>& owner, int characterId, Common::Direction line = Common::Direction::Forward) {
        const CharacterInfoConfig* character = gameplay().GetGameConfig()->GetCharacterConfigById(characterId);
        auto config = std::make_shared<CharacterInfoConfig>(character->Clone());
        return battle().CreateUnit(owner, config, line, 0).second;
    }
    // Runs `seconds` of frames at the test step, calling `each` after every frame.
    template <class F> void Run(float seconds, F each) {
        for (float t = 0; t < seconds - 1e-4f; t += kStep) {
            Frames(1, kStep);
            each();
        }
    }

    PlayerController& players() { return *gameplay().GetController<PlayerController>(); }
    SkillsController& skills() { return *gameplay().GetController<SkillsController>(); }
    AIController& units() { return *gameplay().GetController<AIController>(); }
    PowerupsController& powerups() { return *gameplay().GetController<PowerupsController>(); }
    TutorialManager& tutorial() { return static_cast<TutorialManager&>(App::Get<ITutorialManager>()); }
    engine::Transform* SpawnPoints() { return world.Find("[Powerups]")->transform()->Find("SpawnPoints"); }
    std::shared_ptr<Player> Local() const { return mode->GetMainPlayer(); }
    std::shared_ptr<Player> Opponent() const { return mode->GetOpponentPlayer(); }

private:
    std::vector<std::function<void()>> _listeners;
};

}  // namespace Quillmoor::Lanefall::test

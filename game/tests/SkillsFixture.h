// A training match on the test battlefield with the skills configuration (game actions, every
// spell type as a unit skill, test effect templates), set up and not yet counting down; the match
// clock stands still, so only what a test drives moves. Frames run at a quarter second.
#pragma once
#include <filesystem>
#include <memory>

#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"
#include "game/tests/BattleFixture.h"
#include "game/tests/TestUnit.h"

namespace Quillmoor::Lanefall::test {

class SkillsFixture : public BattleFixture {
protected:
    std::shared_ptr<ModeBase> mode;

    void SetUp() override {
        BootBattle("skills_game_config.json");
        if (HasFatalFailure()) return;
        mode = StartTraining();
        ASSERT_TRUE(mode && mode->ModeStarted());
        // The opponent is kept from getting ready, so no countdown starts and nothing charges.
        mode->SecondPlayer()->ReadyForMatch = false;
        // One frame at the test step, so the battle frame time is that step.
        Frames(1, kStep);
    }

    SkillsController& skills() { return *gameplay().GetController<SkillsController>(); }
    std::shared_ptr<Player> Local() const { return mode->GetMainPlayer(); }
    std::shared_ptr<Player> Opponent() const { return mode->GetOpponentPlayer(); }
    std::shared_ptr<TestUnit> Unit(std::shared_ptr<Player> owner, engine::Vector3 position, int health = 100, int damage = 30) {
        return std::make_shared<TestUnit>(std::move(owner), ++lastUnitId, position, health, damage);
    }
    // The unit skill `id` of the configuration for `owner`, typed.
    template <class T = UnitSkillBase> std::shared_ptr<T> Skill(const std::shared_ptr<IObject>& owner, int id, bool isSyncable = true) {
        return std::dynamic_pointer_cast<T>(skills().GetCloneOfUnitSkillById(owner, id, isSyncable));
    }
    // Runs `seconds` of frames, calling `each` after every frame (a unit ticking its skill).
    template <class F> void Run(float seconds, F each) {
        for (float t = 0; t < seconds; t += kStep) {
            Frames(1, kStep);
            each();
        }
    }

    int lastUnitId = 100;
};

}  // namespace Quillmoor::Lanefall::test

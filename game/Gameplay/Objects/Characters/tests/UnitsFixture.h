// A training match on the test battlefield with the units' test configuration (no waves, strong
// temples), and units placed where a test wants them: each on a spawn point of its own whose
// "Waypoints" child holds the given points.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/CombatController.h"
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Model/CharacterInfoConfig.h"
#include "engine/core/World.h"
#include "game/tests/BattleFixture.h"

namespace Quillmoor::Lanefall::test {

class UnitsFixture : public BattleFixture {
protected:
    // Small frames that add up exactly, so that distances and timers can be checked closely.
    static constexpr float kFrame = 0.125f;

    std::shared_ptr<ModeBase> mode;

    void SetUp() override {
        BootBattle("units_game_config.json");
        if (HasFatalFailure()) return;
        mode = StartTraining();
        ASSERT_TRUE(mode && mode->ModeStarted());
        // The frame time starts with the match registration; one frame makes it the small one.
        Frames(1, kFrame);
    }

    AIController& ai() { return *gameplay().GetController<AIController>(); }
    std::shared_ptr<Player> first() { return mode->FirstPlayer(); }
    std::shared_ptr<Player> second() { return mode->SecondPlayer(); }
    std::shared_ptr<const CharacterInfoConfig> Config(int id) {
        const CharacterInfoConfig* config = gameplay().GetGameConfig()->GetCharacterConfigById(id);
        EXPECT_TRUE(config) << id;
        return config ? std::make_shared<CharacterInfoConfig>(*config) : nullptr;
    }
    // A unit of character `id` for `owner` at `at`, in play and registered, walking `waypoints`.
    template <class Unit = AIUnit>
    std::shared_ptr<Unit> Spawn(const std::shared_ptr<Player>& owner, int id, engine::Vector3 at, std::vector<engine::Vector3> waypoints = {}) {
        return Spawn<Unit>(owner, Config(id), at, waypoints);
    }
    template <class Unit = AIUnit>
    std::shared_ptr<Unit> Spawn(const std::shared_ptr<Player>& owner, std::shared_ptr<const CharacterInfoConfig> config, engine::Vector3 at,
                                std::vector<engine::Vector3> waypoints = {}) {
        engine::GameObject* point = world.CreateObject("TestSpawnPoint");
        point->transform()->SetPosition(at);
        engine::GameObject* line = world.CreateObject("Waypoints", point->transform());
        for (std::size_t i = 0; i < waypoints.size(); ++i)
            world.CreateObject("Waypoint_" + std::to_string(i), line->transform())->transform()->SetPosition(waypoints[i]);
        auto unit = ai().CreateAIUnit(owner, config, point->transform());
        EXPECT_TRUE(unit);
        if (!unit) return nullptr;
        unit->SetId(nextId_++);
        battle().RegisterObject(unit);
        auto typed = std::dynamic_pointer_cast<Unit>(unit);
        EXPECT_TRUE(typed);
        return typed;
    }
    static engine::Vector3 Position(const IIdentifiableObject& object) { return object.Transform()->position(); }
    static float GroundDistance(engine::Vector3 a, engine::Vector3 b) { return engine::Vector2(a.x - b.x, a.z - b.z).Magnitude(); }
    int Count(const std::string& name) const {
        int n = 0;
        for (auto* transform : world.FindObjectsOfType<engine::Transform>())
            if (transform->gameObject()->name() == name && !transform->gameObject()->IsDestroying()) ++n;
        return n;
    }

private:
    int nextId_ = 100;
};

}  // namespace Quillmoor::Lanefall::test

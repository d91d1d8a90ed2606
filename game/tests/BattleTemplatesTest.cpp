// The templates the battle instantiates by name: one per skin of the served configuration, the
// effects its spells and the battle code name, the power-ups and the markers. Each must load,
// instantiate and carry what the battle code looks up on it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/Tools/DestroyDelay.h"
#include "game/Tools/OnBehaviourHandler.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tests/ContentFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::SpellType;

class BattleTemplatesTest : public ContentFixture {
protected:
    BattleTemplatesTest() {
        engine::GameObject* ground = world.CreateObject("Ground");
        ground->SetLayer(9);
        ground->AddComponent<engine::GroundCollider>();
    }
};

TEST_F(BattleTemplatesTest, EverySkinStandsOnItsPositionAndAnimatesTheUnitsParameters) {
    std::set<std::string> skins;
    for (const auto& c : config.characters) skins.insert(c.skin);
    ASSERT_FALSE(skins.empty());
    for (const auto& skin : skins) {
        SCOPED_TRACE(skin);
        engine::GameObject* unit = Spawn("Prefabs/Gameplay/Characters/" + skin);
        ASSERT_NE(unit, nullptr);
        auto* mover = unit->GetComponent<engine::CharacterController>();
        ASSERT_NE(mover, nullptr) << "the mover belongs on the root";
        // The capsule's bottom is the object's position, which the ground ray snaps to the ground.
        EXPECT_NEAR(mover->center().y * 2, mover->height(), 1e-3f);
        EXPECT_NEAR(mover->center().x, 0, 1e-6f);
        // Slim enough that a line's units, spread over 6 units, pass one another.
        EXPECT_GE(mover->radius(), 0.25f);
        EXPECT_LE(mover->radius(), 0.6f);
        auto* sprite = unit->GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->sprite(), nullptr);
        EXPECT_TRUE(sprite->billboard);
        // The frames put the feet at their centre, so the billboard stands on the object's position.
        EXPECT_EQ(sprite->sprite()->height, sprite->sprite()->width * 2);
        EXPECT_NEAR(sprite->size().y, sprite->size().x * 2, 1e-4f);

        auto* animator = unit->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(animator, nullptr);
        for (const char* state : {"Idle", "Walk", "Attack", "Hit", "Death"}) EXPECT_TRUE(animator->HasState(state)) << state;
        EXPECT_EQ(animator->currentState(), "Idle");
        struct Step { const char* action; const char* expected; };
        const Step steps[] = {{"Walk", "Walk"},   {"Attack", "Attack"}, {"wait", "Walk"},  {"stop", "Idle"},
                              {"Attack", "Attack"}, {"wait", "Idle"},  {"Death", "Death"}, {"Walk", "Death"},
                              {"Attack", "Death"}, {"wait", "Death"}};
        for (const Step& step : steps) {
            std::string action = step.action;
            if (action == "Walk") animator->SetBool("Walk", true);
            else if (action == "stop") animator->SetBool("Walk", false);
            else if (action != "wait") animator->SetTrigger(action);
            Run(action == "wait" ? 2.0f : 1.0f / 30);
            EXPECT_EQ(animator->currentState(), step.expected) << "after " << action;
        }
        // A body does not get up again: the death clip holds its last frame.
        EXPECT_EQ(animator->currentFrame(), static_cast<int>(animator->controller()->Find("Death")->frames.size()) - 1);
        world.Destroy(unit);
        world.Tick(0.01f);
    }
}

TEST_F(BattleTemplatesTest, EffectsThatNobodyDestroysEndByThemselvesAndTheOthersWait) {
    // Named by the battle code; they end by themselves.
    std::set<std::string> selfEnding{"CharacterAppear", "CharacterAttackedBlood", "CharacterDeath", "PowerUpUsed", "HealCharacter"};
    // The projectile and the timed self-effects are destroyed by the skills that spawned them.
    std::set<std::string> keptByCode;
    for (const auto& spell : config.spells) {
        if (!spell.vfxImpact.empty()) selfEnding.insert(spell.vfxImpact);
        switch (spell.spellType) {
            case SpellType::LightingBolt:
            case SpellType::IcePlaneAttack:
            case SpellType::FrostWindAttack:
            case SpellType::FireWindAttack: selfEnding.insert(spell.vfxBasic); break;
            default: keptByCode.insert(spell.vfxBasic); break;
        }
    }
    for (const auto& name : keptByCode) EXPECT_FALSE(selfEnding.count(name)) << name << " is used both ways";
    std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> spawned;
    for (const auto& set : {selfEnding, keptByCode})
        for (const auto& name : set) {
            engine::GameObject* effect = Spawn("Prefabs/VFX/" + name, {0, 1, 0});
            ASSERT_NE(effect, nullptr) << name;
            EXPECT_NE(effect->GetComponentInChildren<engine::SpriteRenderer>(true), nullptr) << name << " shows nothing";
            spawned.emplace_back(name, engine::Ref<engine::GameObject>(effect));
        }
    Run(2.0f);
    for (auto& [name, effect] : spawned)
        if (selfEnding.count(name)) {
            EXPECT_FALSE(effect) << name << " is still there after 2 seconds";
        }
    Run(10.0f);
    for (auto& [name, effect] : spawned)
        if (keptByCode.count(name)) {
            EXPECT_TRUE(effect) << name << " went before its skill was done with it";
        }
}

TEST_F(BattleTemplatesTest, APowerUpTakesAPressAndLetsUnitsWalkThrough) {
    for (const char* name : {"HealCharacterPowerUp", "DamageCharacterPowerUp", "EnergyChargingBoostPowerUp", "NoCooldownsPowerUp"}) {
        SCOPED_TRACE(name);
        engine::GameObject* powerUp = Spawn(std::string("Prefabs/Gameplay/Powerups/") + name, {0, 0, 0});
        ASSERT_NE(powerUp, nullptr);
        auto* handler = powerUp->GetComponent<OnBehaviourHandler>();
        ASSERT_NE(handler, nullptr);
        EXPECT_NE(powerUp->GetComponentInChildren<engine::SpriteRenderer>(true), nullptr);
        // A press is cast from the battle camera, above and behind: it must meet the power-up before
        // the ground, on the object whose handler raises the touch.
        engine::Vector3 eye{-15, 20, 0};
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(eye, (engine::Vector3{0, 1, 0} - eye).Normalized(), hit, INFINITY,
                                             engine::Physics::kAllLayers, engine::QueryTriggerInteraction::Collide));
        EXPECT_EQ(hit.collider->gameObject(), powerUp);
        int pressed = 0;
        handler->MouseDownTriggered().Add([&](engine::GameObject*) { ++pressed; });
        hit.collider->gameObject()->GetComponent<OnBehaviourHandler>()->OnMouseDown();
        EXPECT_EQ(pressed, 1);
        EXPECT_TRUE(hit.collider->isTrigger()) << "a solid power-up would block the lane";
        world.Destroy(powerUp);
        world.Tick(0.01f);
    }
}

TEST_F(BattleTemplatesTest, MarkersLieFlatUnderWhatTheyMark) {
    auto* knight = Spawn("Prefabs/Gameplay/Characters/" + config.characters.front().skin);
    ASSERT_NE(knight, nullptr);
    int unitOrder = knight->GetComponentInChildren<engine::SpriteRenderer>(true)->sortingOrder;
    for (const char* name : {"Marker_Circle", "Marker_Circle_Large"}) {
        SCOPED_TRACE(name);
        const engine::GameObject* marker = Prototype(std::string("Prefabs/Gameplay/Markers/") + name);
        ASSERT_NE(marker, nullptr);
        auto* sprite = marker->GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->billboard);
        // Drawn before the units, so a unit's feet stand on its marker rather than under it.
        EXPECT_LT(sprite->sortingOrder, unitOrder);
        EXPECT_GT(marker->transform()->localPosition().y, 0) << "just above the ground, not in it";
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

// A unit skill and its view built against a hand-made battle context: no App, no controllers, only
// a world, a frame time and a sound manager that records what it is asked to play.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Gameplay/BattleContext.h"
#include "game/Gameplay/Objects/UnitSkills/InvulnerabilityShieldUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/Views/InvulnerabilityShieldUnitSkillView.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Model/SpellInfoConfig.h"
#include "game/Model/UnitSkillConfig.h"
#include "engine/core/World.h"
#include "game/tests/TestUnit.h"

namespace Quillmoor::Lanefall::test {
namespace {

// Stands in for the gameplay manager with nothing running behind it. There is no game
// configuration and no controller to find, so the skill gets its records through its constructor,
// and frame time stays 0 until a test sets deltaTime.
class FakeGameplay : public IGameplayManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    engine::Event<>& GameConfigUpdatedEvent() override { return configUpdated; }
    bool GamePlayStarted() const override { return true; }
    float DeltaTime() const override { return deltaTime; }
    std::shared_ptr<const GameConfig> GetGameConfig() const override { return nullptr; }
    void EndGame(const std::string&, Common::MatchEndType) override {}

    float deltaTime = 0;
    engine::Event<> configUpdated;

protected:
    std::size_t ControllerCount() const override { return 0; }
    IController* ControllerAt(std::size_t) const override { return nullptr; }
};

// Keeps a list of sounds instead of playing them. Only the overload that takes a sub-path and a
// parent transform is recorded; the other PlaySound calls return 0 and leave no trace in played.
class RecordingSound : public ISoundManager {
public:
    struct Played {
        std::string sound;
        // Not owned, so it is valid only as long as the object it came from; the test just
        // compares it with the owner's transform.
        engine::Transform* at;
    };
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    bool SoundOn() const override { return true; }
    void SetSoundOn(bool) override {}
    bool MusicOn() const override { return true; }
    void SetMusicOn(bool) override {}
    float MusicVolume() const override { return 1; }
    void SetMusicVolume(float) override {}
    float SoundVolume() const override { return 1; }
    void SetSoundVolume(float) override {}
    engine::AudioListener* AudioListener() const override { return nullptr; }
    std::uint64_t PlaySound(Common::SoundType, float) override { return 0; }
    std::uint64_t PlaySound(Common::SoundType, bool, const SoundParameters&) override { return 0; }
    void StopSound(Common::SoundType) override {}
    std::uint64_t PlaySound(Common::SoundType, const std::string& subPath, float, engine::Transform* parent) override {
        played.push_back({subPath, parent});
        // The size after the push serves as the handle, so the first sound gets 1 and does not
        // collide with the 0 of the silent overloads.
        return played.size();
    }
    void SetPauseSound(std::uint64_t, bool) override {}

    std::vector<Played> played;
};

// Wires the context by hand. The context is given the addresses of world, gameplay and sound,
// which are declared before battle so that they are destroyed after the fixture's reference to it.
class FakeBattleFixture : public ::testing::Test {
protected:
    engine::World world;
    FakeGameplay gameplay;
    RecordingSound sound;
    BattleContextPtr battle;
    std::shared_ptr<const UnitSkillConfig> unitSkill;
    std::shared_ptr<const SpellInfoConfig> spell;

    void SetUp() override {
        auto context = std::make_shared<BattleContext>();
        context->gameplay = &gameplay;
        context->sound = &sound;
        context->world = &world;
        battle = context;

        // Both records are filled in through a non-const pointer and then kept as const, so the
        // tests share fixed values: a cooldown of 3 and an effect time of 2.
        auto skillRecord = std::make_shared<UnitSkillConfig>();
        skillRecord->id = 7;
        skillRecord->cooldown = 3;
        unitSkill = skillRecord;
        auto spellRecord = std::make_shared<SpellInfoConfig>();
        spellRecord->spellType = Common::SpellType::InvulnerabilityShield;
        spellRecord->time = 2;
        spellRecord->soundBasic = "ShieldUp";
        spell = spellRecord;
    }
    // Built in two steps because the view takes the finished skill as a shared pointer. SetView
    // then connects it; without a view nothing would end the effect.
    std::shared_ptr<InvulnerabilityShieldUnitSkill> Shield(const std::shared_ptr<IObject>& owner) {
        auto skill = std::make_shared<InvulnerabilityShieldUnitSkill>(battle, owner, unitSkill, spell, false);
        skill->SetView(std::make_shared<InvulnerabilityShieldUnitSkillView>(skill));
        return skill;
    }
};

TEST_F(FakeBattleFixture, AShieldRisesWithItsSoundCoolsDownOnTheBattleTimeAndFallsWhenItsEffectEnds) {
    auto owner = std::make_shared<TestUnit>(nullptr, 1, engine::Vector3{0, 0, 0});
    auto shield = Shield(owner);
    std::vector<bool> ended;

    shield->DoSkill({}, {[&ended](bool done) { ended.push_back(done); }});
    EXPECT_TRUE(owner->invulnerable);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0].sound, "ShieldUp");
    EXPECT_EQ(sound.played[0].at, owner->Transform());

    // The cooldown runs on the context's frame time, not the world's.
    EXPECT_FALSE(shield->CanBeUsed());
    // 3 - 1.25 = 1.75, although the test has not ticked the world yet.
    gameplay.deltaTime = 1.25f;
    shield->Update();
    EXPECT_FLOAT_EQ(shield->Cooldown(), 1.75f);

    // The view ends the effect after the spell's time, through the world's delayed calls.
    for (int frame = 0; frame < 100 && owner->invulnerable; ++frame) world.Tick(0.25f);
    EXPECT_FALSE(owner->invulnerable);
    EXPECT_EQ(ended, std::vector<bool>{true});
}

TEST_F(FakeBattleFixture, AReplacedViewStopsHearingItsSkill) {
    auto owner = std::make_shared<TestUnit>(nullptr, 1, engine::Vector3{0, 0, 0});
    auto shield = Shield(owner);
    ASSERT_EQ(shield->OnUnitSkillUsed().Count(), 1u);
    shield->SetView(std::make_shared<InvulnerabilityShieldUnitSkillView>(shield));
    // The first view went with its subscription; only the new one shows the next use.
    EXPECT_EQ(shield->OnUnitSkillUsed().Count(), 1u);
    shield->SetView(nullptr);
    EXPECT_EQ(shield->OnUnitSkillUsed().Count(), 0u);
}

TEST_F(FakeBattleFixture, ABattleObjectNeedsAContextAndAContextNoManagerBuiltIsNotAlive) {
    auto owner = std::make_shared<TestUnit>(nullptr, 1, engine::Vector3{0, 0, 0});
    // Only the context is null here; the owner and both records are valid, so the exception can be
    // put down to it.
    EXPECT_THROW(InvulnerabilityShieldUnitSkill(nullptr, owner, unitSkill, spell, false), std::invalid_argument);
    // SetUp filled in just gameplay, sound and world, so nothing marks a manager as present.
    EXPECT_FALSE(battle->ManagerAlive());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

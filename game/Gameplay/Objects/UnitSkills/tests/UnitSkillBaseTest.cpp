/*
 * Checks what unit skills have in common on one owner unit, chiefly with the shield of skill 12
 * and the invisibility of skill 16. Tests that depend on time use a skill and then move the battle
 * forward: cooldowns are ticked through Update, while effects end as the frames run. Results are
 * read back from the skill, the owner's values, the sound history and the log.
 */
#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"

#include "game/Gameplay/Objects/UnitSkills/InvisibilityUnitSkill.h"
#include "game/Gameplay/Objects/UnitSkills/InvulnerabilityShieldUnitSkill.h"
#include "game/Managers/SoundManager.h"
#include "game/tests/SkillsFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

// Matches an announcement whatever skill number and targets follow, so counting it alone gives the
// total while a longer string picks out one use.
constexpr const char* kAnnounced = "no room to send it to: UseUnitSkill ";

class UnitSkillFixture : public SkillsFixture {
protected:
    std::shared_ptr<TestUnit> owner;
    void SetUp() override {
        SkillsFixture::SetUp();
        owner = Unit(Local(), {0, 0, 0});
    }
    // Runs whole-second frames and ticks the skill after each, as its character does. The engine
    // takes at most a third of a second per frame, so the clock runs three times as fast.
    void Seconds(UnitSkillBase& skill, int n) {
        // One step of 1/3 second at scale 3 gives 1 second of battle time, the whole-second tick
        // the callers count on.
        world.time().SetTimeScale(3.0f);
        for (int i = 0; i < n; ++i) {
            Frames(1, 1.0f / 3);
            skill.Update();
        }
        world.time().SetTimeScale(1.0f);
    }
};

TEST_F(UnitSkillFixture, TheCooldownCountsDownByTheBattleFrameAndStopsAtZero) {
    auto shield = Skill(owner, 12);  // cooldown 1.5
    shield->DoSkill({}, {});
    EXPECT_FALSE(shield->CanBeUsed());
    // 1.5 - 1 leaves 0.5, still blocking; the next second would give -0.5 and has to come out as
    // exactly 0.
    Seconds(*shield, 1);
    EXPECT_FLOAT_EQ(shield->Cooldown(), 0.5f);
    EXPECT_FALSE(shield->CanBeUsed());
    Seconds(*shield, 1);
    EXPECT_EQ(shield->Cooldown(), 0.0f) << "never below 0";
    EXPECT_TRUE(shield->CanBeUsed());
    Seconds(*shield, 1);
    EXPECT_EQ(shield->Cooldown(), 0.0f);
}

TEST_F(UnitSkillFixture, ASkillWithoutCooldownIsReadyRightAfterAUse) {
    auto invisibility = Skill(owner, 16);  // cooldown 0
    invisibility->DoSkill({}, {});
    EXPECT_TRUE(invisibility->CanBeUsed());
}

TEST_F(UnitSkillFixture, CallbacksRunOnceInOrderAndEmptyOnesAreSkipped) {
    auto shield = Skill(owner, 12);
    shield->InvokeCallbacks(true);  // nothing stored: nothing happens
    std::vector<std::string> calls;
    shield->DoSkill({}, {[&](bool s) { calls.push_back(std::string("a") + (s ? "+" : "-")); }, nullptr,
                         [&](bool s) { calls.push_back(std::string("b") + (s ? "+" : "-")); }});
    // The first call uses up the stored callbacks with false, hence the minus signs; if they
    // stayed stored, the second call would add a+ and b+.
    shield->InvokeCallbacks(false);
    shield->InvokeCallbacks(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-", "b-"}));
}

TEST_F(UnitSkillFixture, AUseSoundsTheSpellOnTheOwner) {
    auto shield = Skill(owner, 12);
    std::size_t before = sound().History().size();
    shield->DoSkill({}, {});
    ASSERT_EQ(sound().History().size(), before + 1);
    const SoundManager::Request& played = sound().History().back();
    EXPECT_EQ(played.type, Common::SoundType::Gameplay);
    EXPECT_FLOAT_EQ(played.parameters.Volume, 0.35f);
    EXPECT_EQ(played.parameters.Parent, owner->Transform());
}

TEST_F(UnitSkillFixture, OnlineUsesAreAnnouncedWithTheirTargetsUnlessTheyCameFromThePeer) {
    auto shield = Skill(owner, 12);
    shield->NetworkedId = 31;
    auto quiet = Skill(owner, 12, /*isSyncable=*/false);
    auto a = Unit(Opponent(), {0, 0, 4});
    auto b = Unit(Opponent(), {0, 0, 6});
    // b goes before a although a was created first, so the expected line shows that targets keep
    // the order they were passed in.
    shield->DoSkill({b, a}, {});
    EXPECT_EQ(CountLogged(kAnnounced), 0) << "training announces nothing";

    modes().SetMode(Common::MatchType::Pvp);
    shield->DoSkill({b, a}, {});
    // An empty target list is still announced, as []; the peer's use and the unsyncable skill add
    // nothing, which leaves two lines in total.
    shield->DoSkill({}, {});
    shield->DoSkill({a}, {}, /*fromPeer=*/true);
    quiet->DoSkill({a}, {});
    EXPECT_EQ(CountLogged(std::string(kAnnounced) + "31 [" + std::to_string(b->Id()) + "," + std::to_string(a->Id()) + "]"), 1);
    EXPECT_EQ(CountLogged(std::string(kAnnounced) + "31 []"), 1);
    EXPECT_EQ(CountLogged(kAnnounced), 2);
}

TEST_F(UnitSkillFixture, EachEndOfAnEffectRunsTheEndHandlerOnce) {
    // Invisibility takes its bonus back in the end handler; a handler attached per use would take
    // it back twice at the second end and eat the unit's own regeneration.
    auto invisibility = Skill(owner, 16);  // 0.05 x 100 = 5 per second for 3 seconds
    owner->restore.SetValue(5);
    for (int use = 0; use < 2; ++use) {
        invisibility->DoSkill({}, {});
        EXPECT_EQ(owner->restore.Value(), 10) << use;
        // Thirteen steps outlast the 3-second effect, so the value goes 5, 10, 5 in each round; a
        // doubled handler would leave 0 after the second.
        Frames(13, kStep);
        EXPECT_EQ(owner->restore.Value(), 5) << use;
    }
}

TEST_F(UnitSkillFixture, DisposeDetachesTheEndHandler) {
    auto shield = Skill<InvulnerabilityShieldUnitSkill>(owner, 12);
    shield->DoSkill({}, {});
    ASSERT_TRUE(owner->Invulnerability());
    shield->Dispose();
    Frames(13, kStep);
    EXPECT_TRUE(owner->Invulnerability()) << "the end of the effect no longer reaches the skill";
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

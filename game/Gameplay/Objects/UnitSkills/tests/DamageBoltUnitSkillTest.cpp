/*
 * Checks the flight of bolts from launch to report: arrival, timeout, order of reports, skipped
 * targets and disposal. The fixture places an archer at the origin with one bolt skill, and Fly
 * steps the world and the skill together until no bolt is left. Nothing ends inside DoSkill, so a
 * test can inspect or change the scene between the launch and the flight.
 */
#include "game/Gameplay/Objects/UnitSkills/DamageBoltUnitSkill.h"

#include <optional>

#include "game/tests/SkillsFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

class BoltFixture : public SkillsFixture {
protected:
    std::shared_ptr<TestUnit> archer;
    std::shared_ptr<DamageBoltUnitSkill> bolt;
    void SetUp() override {
        SkillsFixture::SetUp();
        archer = Unit(Local(), {0, 0, 0});
        bolt = Skill<DamageBoltUnitSkill>(archer, 11, false);
        // A fatal failure in SetUp keeps the test body from running, so the tests use the skill
        // without a null check.
        ASSERT_TRUE(bolt);
    }
    // Frames until the bolts have all ended or `limit` seconds have passed; the seconds flown.
    float Fly(float limit = 3.0f) {
        float flown = 0;
        // The default limit is longer than the 2 s a bolt lives, so it only stops the loop when a
        // bolt fails to end.
        while (!bolt->VfxObjects().empty() && flown < limit) {
            Frames(1, kStep);
            bolt->Update();
            flown += kStep;
        }
        return flown;
    }
};

TEST_F(BoltFixture, ABoltReachesATargetInRangeAndTimesOutBeyondIt) {
    struct Case { float distance; bool arrives; float seconds; float endsAt; };
    // 9.8 units at 8 per second is 1.225 s, reached in the fifth quarter-second frame; past 16
    // units the bolt gives up after 2 s where it is.
    for (Case c : {Case{10, true, 1.25f, 10}, Case{20, false, 2.0f, 16}, Case{16.5f, false, 2.0f, 16}}) {
        auto target = Unit(Opponent(), {0, 0, c.distance});
        std::optional<bool> result;
        engine::GameObject* effect = nullptr;
        engine::Vector3 endedAt;
        // The effect object lives to the end of the frame, so the report can read where it ended.
        bolt->DoSkill({target}, {[&](bool arrived) {
            result = arrived;
            endedAt = effect->transform()->position();
        }});
        ASSERT_EQ(bolt->VfxObjects().size(), 1u);
        // The callback reads this pointer by reference, so it must be set before Fly lets the bolt
        // end.
        effect = bolt->VfxObjects()[0]->gameObject.Get();
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->name(), "TestBolt");
        EXPECT_EQ(effect->transform()->position(), (engine::Vector3{0, 1, 0})) << "starts 1 unit above the archer";
        // Turns null when the object is destroyed, which the raw pointer can't show.
        engine::Ref<engine::GameObject> shown(effect);
        float flownAtEnd = Fly();
        ASSERT_TRUE(result) << c.distance;
        EXPECT_EQ(*result, c.arrives) << c.distance;
        EXPECT_FLOAT_EQ(flownAtEnd, c.seconds) << c.distance;
        EXPECT_NEAR(endedAt.z, c.endsAt, 1e-3f) << c.distance;
        EXPECT_TRUE(bolt->VfxObjects().empty());
        Frames(1, kStep);
        EXPECT_FALSE(shown) << "the effect goes with the bolt";
    }
}

TEST_F(BoltFixture, BoltsEndingInOneFrameReportInListOrder) {
    auto near = Unit(Opponent(), {0, 0, 9.9f});
    auto nearToo = Unit(Opponent(), {0, 0, 10});
    std::vector<int> order;
    // The nearer target is listed second. Its 9.7 units take 1.2125 s against 1.225 s, yet both
    // fall in the fifth frame, so the list order decides.
    bolt->DoSkill({nearToo, near}, {[&](bool ok) { order.push_back(ok ? 1 : -1); }, [&](bool ok) { order.push_back(ok ? 2 : -2); }});
    EXPECT_EQ(bolt->VfxObjects().size(), 2u);
    Fly();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(BoltFixture, DeadOrMissingTargetsGetNoBolt) {
    auto dead = Unit(Opponent(), {0, 0, 5});
    dead->dead = true;
    auto alive = Unit(Opponent(), {0, 0, 5});
    std::vector<int> calls;
    // Callbacks pair with targets by position, and a skipped target doesn't shift the later ones.
    bolt->DoSkill({dead, nullptr, alive},
                  {[&](bool) { calls.push_back(0); }, [&](bool) { calls.push_back(1); }, [&](bool) { calls.push_back(2); }});
    ASSERT_EQ(bolt->VfxObjects().size(), 1u);
    Fly();
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_TRUE(bolt->CanBeUsed()) << "the bolt sets no cooldown";
}

TEST_F(BoltFixture, ABoltFliesStraightAndMissesATargetThatMovedAway) {
    auto target = Unit(Opponent(), {0, 0, 6});
    std::optional<bool> result;
    bolt->DoSkill({target}, {[&](bool arrived) { result = arrived; }});
    // Moved after the launch: the bolt keeps its first direction, passes 3 units beside the target
    // and flies out its full time.
    target->Transform()->SetPosition({3, 0, 6});
    EXPECT_FLOAT_EQ(Fly(), 2.0f);
    EXPECT_EQ(result, std::optional<bool>(false));
}

TEST_F(BoltFixture, DisposeRemovesBoltsInFlightWithoutReporting) {
    auto target = Unit(Opponent(), {0, 0, 10});
    bool called = false;
    bolt->DoSkill({target, target}, {[&](bool) { called = true; }, [&](bool) { called = true; }});
    engine::Ref<engine::GameObject> shown(bolt->VfxObjects()[0]->gameObject.Get());
    Frames(1, kStep);
    bolt->Update();
    bolt->Dispose();
    // A further frame and Update show that no late report follows the disposal.
    Frames(1, kStep);
    bolt->Update();
    EXPECT_TRUE(bolt->VfxObjects().empty());
    EXPECT_FALSE(shown);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

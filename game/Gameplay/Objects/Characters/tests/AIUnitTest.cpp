/*
 * Checks how units walk, turn, stay on the ground, push one another apart, and take or send their
 * position. The units live in the shared UnitsFixture battle; a test either runs frames of 0.125 s
 * or calls the unit's own method directly, then compares positions, angles, the waypoint index or
 * the log. The index ties the walking and network tests together: it starts at 0, and a value
 * equal to the number of waypoints means the walk is over.
 */
#include "game/Gameplay/Objects/Characters/AIGameUnits/AIUnit.h"

#include <cmath>

#include "game/Gameplay/Objects/Characters/tests/UnitsFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

using AIUnitFixture = UnitsFixture;

// Both units have the same owner, config and line, so a difference between their points can come
// only from the jitter made for each unit.
TEST_F(AIUnitFixture, EachUnitGetsItsOwnJitteredCopyOfTheLinesWaypoints) {
    auto config = Config(10);
    auto [createdA, a] = battle().CreateUnit(first(), config, Common::Direction::Left, 1);
    auto [createdB, b] = battle().CreateUnit(first(), config, Common::Direction::Left, 2);
    ASSERT_TRUE(createdA && createdB);
    engine::Transform* line = mode->FirstTemple()->GetUnitSpawnPoint(Common::Direction::Left)->Find("Waypoints");
    ASSERT_TRUE(line);
    ASSERT_EQ(line->childCount(), 3);
    ASSERT_EQ(a->Waypoints().size(), 3u);
    ASSERT_EQ(b->Waypoints().size(), 3u);
    EXPECT_EQ(a->CurrentWaypoint(), 0);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* authored = line->GetChild(i);
        for (const auto& unit : {a, b}) {
            engine::Transform* own = unit->Waypoints()[static_cast<std::size_t>(i)].transform.Get();
            ASSERT_TRUE(own);
            EXPECT_EQ(own->parent(), authored);
            EXPECT_EQ(own->gameObject()->name(), "SubPoint_" + std::to_string(i));
            engine::Vector3 offset = own->position() - authored->position();
            // The jitter reaches at most 3 units either way along x and z; the height is that of
            // the authored point.
            EXPECT_LE(std::fabs(offset.x), 3.0f);
            EXPECT_LE(std::fabs(offset.z), 3.0f);
            EXPECT_NEAR(offset.y, 0.0f, 1e-5f);
        }
        EXPECT_NE(a->Waypoints()[static_cast<std::size_t>(i)].transform->position(), b->Waypoints()[static_cast<std::size_t>(i)].transform->position());
    }
}

TEST_F(AIUnitFixture, UnitsWalkTheirWaypointsInOrderAndThenStandStill) {
    auto unit = Spawn(first(), 10, {0, 0, 0}, {{0, 0, -3}, {4, 0, -3}});
    std::vector<int> reached;
    // 80 frames are 10 s of battle. The limit turns a stuck unit into a failed comparison below
    // instead of an endless loop.
    for (int frame = 0; frame < 80 && unit->CurrentWaypoint() < 2; ++frame) {
        int before = unit->CurrentWaypoint();
        Frames(1, kFrame);
        // Sampled after every single frame, so a skipped point would show: a jump from 0 straight
        // to 2 would record {2} instead of {1, 2}.
        if (unit->CurrentWaypoint() != before) reached.push_back(unit->CurrentWaypoint());
    }
    EXPECT_EQ(reached, (std::vector<int>{1, 2}));
    engine::Vector3 last = unit->Waypoints()[1].transform->position();
    // The unit need not stand exactly on the last point; ending within 1.5 of it along the ground
    // is enough.
    EXPECT_LT(GroundDistance(Position(*unit), last), 1.5f);

    engine::Vector3 standing = Position(*unit);
    Frames(16, kFrame);
    EXPECT_EQ(unit->CurrentWaypoint(), 2) << "never beyond the count";
    EXPECT_FALSE(unit->IsMoving);
    EXPECT_LT(GroundDistance(Position(*unit), standing), 1e-4f);
    EXPECT_FALSE(unit->Animator()->GetBool("Walk"));
}

TEST_F(AIUnitFixture, WalkingUnitsTurnAtMostTwoHundredDegreesASecondAndOnlyAboutTheVerticalAxis) {
    auto unit = Spawn(first(), 10, {0, 0, 0});
    unit->UpdateLookRotation({5, 0, 0});
    EXPECT_NEAR(unit->Transform()->eulerAngles().y, 25.0f, 0.01f) << "200 degrees/s x 0.125 s";
    // Five more full steps would bring 25 to 150 degrees. The unit goes to 50, 75 and 90 and stays
    // there, so the last step is cut to the angle that is left.
    for (int i = 0; i < 5; ++i) unit->UpdateLookRotation({5, 0, 0});
    EXPECT_NEAR(unit->Transform()->eulerAngles().y, 90.0f, 0.01f) << "stops at the target's bearing";
    // Standing on the point gives nothing to face.
    unit->UpdateLookRotation(Position(*unit));
    EXPECT_NEAR(unit->Transform()->eulerAngles().y, 90.0f, 0.01f);

    // A point above and behind: the unit turns round but never tilts.
    for (int i = 0; i < 40; ++i) {
        // From 90 to 270 degrees is half a turn, a little over 7 steps of 25, so 40 calls also
        // cover the time after the turn is done. The tilt is checked on every step.
        unit->UpdateLookRotation({-5, 5, 0});
        engine::Vector3 euler = unit->Transform()->eulerAngles();
        // Maps angles just below 360 to small negative ones, so that a tiny tilt reads as near 0
        // from both sides: 359.9995 becomes 539.9995, then 179.9995, then -0.0005.
        EXPECT_NEAR(std::fmod(euler.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
        EXPECT_NEAR(std::fmod(euler.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    }
    EXPECT_NEAR(unit->Transform()->eulerAngles().y, 270.0f, 0.1f);
}

TEST_F(AIUnitFixture, TheGroundHoldsUnitsAndWithoutGroundTheyKeepTheirHeight) {
    // The ground is 30 x 60 around the origin; x = 40 has nothing below.
    auto high = Spawn(first(), 10, {0, 2, 0});
    auto beyond = Spawn(first(), 10, {40, 2, 0});
    // Both units get the same 2 s: long enough for the first to come down 2 units, and for the
    // second to show a fall if it had one.
    Frames(16, kFrame);
    EXPECT_NEAR(Position(*high).y, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(Position(*beyond).y, 2.0f);
}

// Units spawned on top of one another with nowhere to go push one another apart, standing still, and
// stay on the ground while they do.
TEST_F(AIUnitFixture, UnitsStandingInAHeapSpreadUntilNoneOverlapsAndAllStayOnTheGround) {
    auto Radius = [](const AIUnit& unit) { return unit.SelfObject()->GetComponent<engine::CharacterController>()->WorldCapsule().radius; };
    std::vector<std::shared_ptr<AIUnit>> heap;
    // Starts the eight on a grid with steps of 0.05, so no two share a spot exactly; the last one,
    // i = 7, stands at x 0.05, z 0.10.
    for (int i = 0; i < 8; ++i) heap.push_back(Spawn(first(), 10, {0.05f * static_cast<float>(i % 3), 0, 0.05f * static_cast<float>(i / 3)}));
    auto overlapping = [&] {
        int pairs = 0;
        for (std::size_t i = 0; i < heap.size(); ++i)
            for (std::size_t j = i + 1; j < heap.size(); ++j) {
                float reach = Radius(*heap[i]) + Radius(*heap[j]);
                // The small slack keeps a pair that merely touches from counting as overlapping
                // because of rounding.
                if (GroundDistance(Position(*heap[i]), Position(*heap[j])) < reach - 1e-3f) ++pairs;
            }
        return pairs;
    };
    // Without a real overlap at the start, the check for none at the end would prove nothing.
    ASSERT_GT(overlapping(), 0);
    for (float t = 0; t < 10 && overlapping() > 0; t += kFrame) Frames(1, kFrame);
    EXPECT_EQ(overlapping(), 0);
    for (const auto& unit : heap) {
        EXPECT_NEAR(Position(*unit).y, 0.0f, 0.05f);
        EXPECT_FALSE(unit->IsMoving);
    }
}

TEST_F(AIUnitFixture, ARemotePositionIsTakenOnlyWhenMoreThanTenUnitsOff) {
    struct Case { float offset; bool applied; };
    // The limit itself is still ignored: 10.0 leaves the unit in place and 10.01 moves it.
    for (Case c : {Case{10.0f, false}, Case{10.01f, true}, Case{3.0f, false}}) {
        // Far from the temples and with no waypoints, so that the unit stays where it is put.
        auto unit = Spawn(first(), 10, {-14, 0, -8});
        engine::Vector3 start = Position(*unit);
        unit->RefreshPositionAndWaypointNetworked(0, start + engine::Vector3{c.offset, 0, 0});
        EXPECT_EQ(Position(*unit), (c.applied ? start + engine::Vector3{c.offset, 0, 0} : start)) << c.offset;
    }
    // The waypoint index is taken in every case, within the unit's own list.
    auto walker = Spawn(first(), 10, {-14, 0, 8}, {{-14, 0, 9}, {-14, 0, 10}});
    // Sending the unit's own position makes the offset zero, so only the index can change here.
    walker->RefreshPositionAndWaypointNetworked(1, Position(*walker));
    EXPECT_EQ(walker->CurrentWaypoint(), 1);
    // An index past the end is cut to the count: 7 becomes 2, which means the walk is over, not a
    // point to look up.
    walker->RefreshPositionAndWaypointNetworked(7, Position(*walker));
    EXPECT_EQ(walker->CurrentWaypoint(), 2);
}

// Nothing calls it while the online mode is missing; it still keeps its 4-second rhythm.
TEST_F(AIUnitFixture, TheTransformSyncGoesOutEveryFourSeconds) {
    auto unit = Spawn(first(), 10, {1.25f, 0, -2.5f});
    const std::string sent = "the online mode is not available in this build: SyncUnitTransform " + std::to_string(unit->Id());
    // No frames run here, so the time advances by one frame per call. Sends fall on calls 1, 33
    // and 65; with 64 calls the third would be missing.
    for (int i = 0; i < 65; ++i) unit->SyncTransform();  // 65 x 0.125 s
    EXPECT_EQ(CountLogged(sent), 3) << "at once, after 4 s and after 8 s";
    EXPECT_TRUE(Logged(sent + " waypoint 0 at (1.25, 0.00, -2.50) not sent"));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

/*
 * Drives a character controller against simple shapes and checks where it ends up and which sides
 * it reports touching. The tests build a fresh PhysicsWorld, place colliders, call Move or
 * SimpleMove, then read the flags and the transform. Mover gives a capsule of radius 0.5 and
 * height 2 with its feet at the object's position, so expected values are a surface coordinate
 * less the radius or height. Flags and the grounded state describe the latest move, so they must
 * be read before the next one.
 */
#include <gtest/gtest.h>

#include "engine/physics/tests/PhysicsWorld.h"

namespace engine::test {
namespace {

// A wall whose face toward the origin is the plane x = 2.
BoxCollider* Wall(PhysicsWorld& p, float thickness = 1) {
    // The centre shifts by half the thickness, so the near face stays at x = 2 even for a
    // thickness of 0. A unit of radius 0.5 therefore stops at 1.5.
    return p.Box("Wall", {2 + thickness / 2, 1, 0}, {thickness, 6, 100});
}

TEST(CharacterController, SlidesAlongAWallInsteadOfStopping) {
    PhysicsWorld p;
    Wall(p);
    auto* cc = p.Mover("Unit", {0, 0, 0});
    CollisionFlags flags = cc->Move({5, 0, 3});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_FALSE(HasFlag(flags, CollisionFlags::Below));
    Vector3 at = cc->transform()->position();
    EXPECT_NEAR(at.x, 1.5f, 1e-3f) << "stopped with its radius against the wall";
    EXPECT_NEAR(at.z, 3.0f, 1e-3f) << "the motion along the wall is kept";
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    // Moving along the wall without pushing into it is free.
    EXPECT_EQ(cc->Move({0, 0, -6}), CollisionFlags::None);
    EXPECT_NEAR(cc->transform()->position().z, -3.0f, 1e-4f);
}

TEST(CharacterController, NeverPassesThroughAWallHoweverFastOrThin) {
    struct Case { const char* name; float thickness; Vector3 motion; int frames; };
    const Case cases[] = {
        {"one huge move", 1, {1000, 0, 0}, 1},
        {"a paper-thin wall", 0.01f, {50, 0, 0}, 1},
        {"a zero-thickness wall", 0, {3, 0, 0.5f}, 1},
        {"pushing every frame", 0.05f, {0.4f, 0, 0.1f}, 200},
        {"at a grazing angle", 0.05f, {4, 0, 40}, 1},
    };
    // The wall reaches 50 units either way along z, and the longest slide here is 40, so no case
    // can get past x = 1.5 by going round the end.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld p;
        Wall(p, c.thickness);
        auto* cc = p.Mover("Unit", {0, 0, 0});
        // In the 200-frame case the moves add up to 80 units in x. Three of them reach 1.2, the
        // fourth is cut at 1.5, and the rest must neither creep into the wall nor bounce off it.
        for (int i = 0; i < c.frames; ++i) cc->Move(c.motion);
        EXPECT_LE(cc->transform()->position().x, 1.5f + 1e-3f);
        EXPECT_GE(cc->transform()->position().x, 1.5f - 1e-3f);
    }
}

TEST(CharacterController, GroundedWhenTheLastMoveTouchedSomethingBelow) {
    PhysicsWorld p;
    p.Ground("Ground", 0);
    auto* cc = p.Mover("Unit", {0, 3, 0});
    // The feet go from 3 to 2 and meet nothing, so a ground further down does not count as
    // touched.
    EXPECT_EQ(cc->Move({0, -1, 0}), CollisionFlags::None);
    EXPECT_FALSE(cc->isGrounded());
    // The fall from 2 is cut at 0 while the full sideways unit is kept. The exact comparison with
    // Below also rules out a Sides flag from brushing over flat ground.
    CollisionFlags flags = cc->Move({1, -5, 0});
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
    ExpectNear(cc->transform()->position(), {1, 0, 0});
    cc->Move({0, 0.5f, 0});
    EXPECT_FALSE(cc->isGrounded());
}

TEST(CharacterController, CeilingsReportAbove) {
    PhysicsWorld p;
    p.Box("Ceiling", {0, 3.5f, 0}, {10, 1, 10});  // underside at y = 3
    auto* cc = p.Mover("Unit", {0, 0, 0});
    // The top of the capsule starts at 2 and the underside is at 3, so only 1 of the 2 units
    // upward is possible.
    EXPECT_EQ(cc->Move({0, 2, 0}), CollisionFlags::Above);
    EXPECT_NEAR(cc->transform()->position().y, 1.0f, 1e-3f);
}

TEST(CharacterController, StepsOntoLowLedgesButNotOntoWalls) {
    // A box in the way at x >= 1, `height` tall, walked into from standing on the ground.
    struct Case { float height, stepOffset; bool climbs; };
    const Case cases[] = {{0.2f, 0.3f, true}, {0.29f, 0.3f, true}, {0.6f, 0.3f, false}, {0.2f, 0, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " stepOffset " << c.stepOffset);
        PhysicsWorld p;
        p.Ground("Ground", 0);
        // The box rests on the ground with its top at `height` and spans x from 1 to 5, so a unit
        // that climbs and walks 20 * 0.1 = 2 units ends on top of it.
        p.Box("Ledge", {3, c.height / 2, 0}, {4, c.height, 4});
        auto* cc = p.Mover("Unit", {0, 0, 0});
        cc->SetStepOffset(c.stepOffset);
        // Settles the unit on the ground first, so that the walk starts grounded.
        cc->Move({0, -0.1f, 0});
        ASSERT_TRUE(cc->isGrounded());
        for (int i = 0; i < 20; ++i) cc->Move({0.1f, -0.05f, 0});
        Vector3 at = cc->transform()->position();
        if (c.climbs) {
            EXPECT_NEAR(at.y, c.height, 1e-3f);
            EXPECT_NEAR(at.x, 2.0f, 1e-3f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            // The capsule's centre must stay short of the face at x = 1. Against the 0.2 ledge the
            // rounded bottom meets the edge at about x = 0.6, since its centre is 0.3 above the
            // edge and the radius is 0.5.
            EXPECT_LT(at.x, 1.0f);
            EXPECT_NEAR(at.y, 0.0f, 1e-3f);
        }
    }
}

TEST(CharacterController, SlopesSteeperThanTheLimitCannotBeClimbed) {
    // A ramp rising along +x at 30 degrees, starting near the origin.
    struct Case { float slopeLimit; bool climbs; };
    for (auto c : {Case{45, true}, Case{20, false}}) {
        SCOPED_TRACE(c.slopeLimit);
        PhysicsWorld p;
        p.Ground("Ground", 0);
        // The middle of the tilted top face lies at about (4.75, 0.43). Going down 0.43 at 30
        // degrees leads 0.75 back, so the ramp leaves the ground at x = 4, and the capsule first
        // touches it at about x = 3.87.
        p.Box("Ramp", {5, 0, 0}, {8, 1, 8}, {0, 0, 30});
        auto* cc = p.Mover("Unit", {0, 0, 0});
        cc->SetSlopeLimit(c.slopeLimit);
        // Without a step offset only the slope limit decides whether the unit gets up the ramp.
        cc->SetStepOffset(0);
        for (int i = 0; i < 60; ++i) cc->Move({0.1f, -0.1f, 0});
        float y = cc->transform()->position().y;
        if (c.climbs) {
            EXPECT_GT(y, 1.0f);
            EXPECT_TRUE(cc->isGrounded());
            // Standing on it under gravity does not slide back down.
            Vector3 before = cc->transform()->position();
            for (int i = 0; i < 10; ++i) cc->Move({0, -0.1f, 0});
            ExpectNear(cc->transform()->position(), before);
        } else {
            EXPECT_LT(y, 0.3f);
            EXPECT_LT(cc->transform()->position().x, 4.2f) << "held at the foot of the ramp";
            EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
        }
    }
}

TEST(CharacterController, IgnoresTriggersAndItsOwnChildrenButNotOtherControllers) {
    PhysicsWorld p;
    p.Box("Zone", {1, 1, 0}, {1, 6, 6})->SetIsTrigger(true);
    auto* cc = p.Mover("Unit", {0, 0, 0});
    GameObject* model = p.world.CreateObject("Model", cc->transform());
    // The child's box surrounds the unit's own capsule from the start, so it would block at once
    // if it counted as an obstacle.
    model->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    EXPECT_EQ(cc->Move({3, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(cc->transform()->position().x, 3.0f, 1e-4f);
    // Another unit ahead blocks: two radii apart at most.
    p.Mover("Other", {5, 0, 0});
    // Only the capsule is stopped: at x = 4 the child's box, 1 unit to each side, already overlaps
    // the other unit.
    EXPECT_TRUE(HasFlag(cc->Move({3, 0, 0}), CollisionFlags::Sides));
    EXPECT_NEAR(cc->transform()->position().x, 4.0f, 1e-3f);
}

TEST(CharacterController, ScaleWidensAndHeightensTheCapsule) {
    PhysicsWorld p;
    Wall(p);
    auto* cc = p.Mover("Unit", {0, 0, 0});
    cc->transform()->SetLocalScale({2, 3, 1});
    // The radius takes the larger horizontal scale, 0.5 * 2 = 1, and the height becomes 2 * 3 = 6.
    // The centre rises to 3, and the core reaches 6 / 2 - 1 = 2 to either side of it.
    Capsule c = cc->WorldCapsule();
    EXPECT_NEAR(c.radius, 1.0f, 1e-5f);
    ExpectNear(c.core.a, {0, 3 - 2, 0});
    ExpectNear(c.core.b, {0, 3 + 2, 0});
    cc->Move({5, 0, 0});
    EXPECT_NEAR(cc->transform()->position().x, 1.0f, 1e-3f);
}

TEST(CharacterController, SimpleMoveFallsUnderGravityUntilItLands) {
    PhysicsWorld p;
    p.world.time().SetFixedStep(0.1f);
    p.Ground("Ground", 0);
    auto* cc = p.Mover("Unit", {0, 2, 0});
    p.world.Tick(0);
    int frames = 0;
    // The frame cap keeps a unit that never lands from hanging the test. More than 3 frames shows
    // that the drop of 2 units takes time instead of happening in one call.
    while (!cc->SimpleMove({1, 7, 0}) && frames < 100) {
        p.world.Tick(0);
        ++frames;
    }
    EXPECT_GT(frames, 3);
    EXPECT_LT(frames, 100);
    EXPECT_NEAR(cc->transform()->position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(cc->velocity().x, 1.0f, 1e-3f) << "y of the speed is ignored; x is units per second";
}

}  // namespace
}  // namespace engine::test

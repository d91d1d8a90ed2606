#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/tests/PhysicsWorld.h"

namespace engine::test {
namespace {

// A 5 x 4 grid, 2 apart, with a ridge and a pit, so rays cross several cells and both triangles.
HeightField Terrain() {
    return HeightField({{0, 0, 1, 0, 0}, {0, 2, 3, 1, 0}, {0, -1, 1, 2, 0}, {0, 0, 0, 0, 0}}, 2);
}

TEST(HeightField, SampleInterpolatesTheTrianglesOfEachCell) {
    HeightField f = Terrain();
    EXPECT_EQ(f.extent(), (Vector2{8, 6}));
    struct Case { float x, z, height; };
    // Local x runs -4..4 across columns, z -3..3 across rows.
    const Case cases[] = {
        {-4, -3, 0}, {-2, -1, 2}, {0, -1, 3}, {4, 3, 0},  // grid points
        {-1, -1, 2.5f},                                  // halfway along a row
        {-2, -2, 1},                                     // halfway along a column
        {-1, -2, 1.5f},                                  // on a diagonal: the mean of its ends
    };
    for (auto& c : cases) {
        float h;
        Vector3 n;
        ASSERT_TRUE(f.Sample(c.x, c.z, h, n)) << c.x << "," << c.z;
        EXPECT_NEAR(h, c.height, 1e-5f) << c.x << "," << c.z;
        EXPECT_GT(n.y, 0);
    }
    float h;
    Vector3 n;
    EXPECT_FALSE(f.Sample(4.1f, 0, h, n));
    EXPECT_FALSE(f.Sample(0, -3.1f, h, n));
    // A tilted cell's normal leans away from the rise.
    ASSERT_TRUE(f.Sample(-3.5f, -1.2f, h, n));
    EXPECT_LT(n.x, 0);
}

TEST(HeightField, RaysMeetTheSampledSurfaceAndNothingBeforeIt) {
    PhysicsWorld p;
    GroundCollider* ground = p.Ground("Terrain", 10);
    ground->transform()->SetPosition({100, 10, -50});
    ground->SetHeightField(Terrain());
    const Ray rays[] = {
        {{100, 30, -50}, {0, -1, 0}},
        {{90, 20, -55}, Vector3{1, -1.2f, 0.4f}.Normalized()},
        {{108, 13, -47}, Vector3{-1, -0.3f, -0.7f}.Normalized()},
        {{97.3f, 14, -51.1f}, Vector3{0.2f, -1, 0.1f}.Normalized()},
    };
    for (auto& ray : rays) {
        SCOPED_TRACE(testing::Message() << ray.origin.x << "," << ray.origin.z);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray, hit));
        float h;
        Vector3 n;
        ASSERT_TRUE(ground->SurfaceAt(hit.point.x, hit.point.z, h, n));
        EXPECT_NEAR(hit.point.y, h, 1e-3f);
        EXPECT_LT(Vector3::Dot(hit.normal, ray.direction), 0) << "the surface faces the ray";
        EXPECT_NEAR(hit.normal.Magnitude(), 1, 1e-5f);
        // Everything before the hit is above the surface.
        for (float d = 0; d < hit.distance - 1e-2f; d += 0.05f) {
            Vector3 q = ray.GetPoint(d);
            if (ground->SurfaceAt(q.x, q.z, h, n)) {
                EXPECT_GT(q.y, h - 1e-4f) << "at " << d;
            }
        }
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3{100, 5, -50}, Vector3{0, 1, 0}, hit)) << "from below";
    EXPECT_FALSE(Physics::Raycast(Vector3{120, 30, -50}, Vector3{0, -1, 0}, hit)) << "beside the grid";
    EXPECT_FALSE(Physics::Raycast(Vector3{90, 30, -50}, Vector3{1, 0, 0}, hit)) << "over it";
    EXPECT_FALSE(Physics::Raycast(Vector3{100, 30, -50}, Vector3{0, -1, 0}, hit, 5)) << "too short";
}

TEST(HeightField, ControllersWalkOverIt) {
    PhysicsWorld p;
    GroundCollider* ground = p.Ground("Terrain", 0);
    // Gentle hills: nowhere steeper than the 45 degree slope limit.
    ground->SetHeightField(HeightField({{0, 0.5f, 1, 0.5f, 0}, {0, 1, 1.5f, 1, 0}, {0, 0.5f, 1, 0.5f, 0}, {0, 0, 0, 0, 0}}, 2));
    auto* cc = p.Mover("Unit", {-3.5f, 5, -2.5f});
    cc->Move({0, -10, 0});
    EXPECT_TRUE(cc->isGrounded());
    for (int i = 0; i < 30; ++i) {
        cc->Move({0.1f, -0.2f, 0.05f});
        ASSERT_TRUE(cc->isGrounded()) << "frame " << i;
    }
    float h;
    Vector3 n;
    Vector3 at = cc->transform()->position();
    ASSERT_TRUE(ground->SurfaceAt(at.x, at.z, h, n));
    // The capsule rests on its rounded bottom: over a slope its lowest point sits a little above.
    EXPECT_GE(at.y, h - 1e-3f);
    EXPECT_LT(at.y, h + 0.25f);
    EXPECT_NEAR(at.x, -0.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::test

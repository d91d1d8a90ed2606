/*
 * Checks Matrix4x4 against results obtained another way: quaternion arithmetic, products with the
 * inverse, and points whose image can be worked out by hand. Together the tests fix the
 * conventions that code using these matrices depends on. View space has the camera looking along
 * -z, and projection maps the near and far planes to -1 and 1.
 */
#include <gtest/gtest.h>

#include "engine/render/Matrix4x4.h"

namespace engine::test {
namespace {

void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-4f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tolerance) << "at [" << i << "][" << j << "]";
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Matrix4x4, TrsPlacesPointsLikeTheTransformDoes) {
    Quaternion q = Quaternion::Euler({30, 120, -10});
    Vector3 p{1, -2, 3}, s{2, 0.5f, 3}, local{0.3f, 1.7f, -0.4f};
    // Scale comes first, then rotation, then translation. MultiplyVector below must give the same
    // result without p, since directions do not move.
    Vector3 expected = p + q * local.Scaled(s);
    ExpectNear(Matrix4x4::TRS(p, q, s).MultiplyPoint3x4(local), expected);
    ExpectNear(Matrix4x4::TRS(p, q, s).MultiplyPoint(local), expected);
    ExpectNear(Matrix4x4::TRS(p, q, s).MultiplyVector(local), q * local.Scaled(s));
}

TEST(Matrix4x4, InverseUndoesTrsViewAndProjection) {
    Matrix4x4 cases[] = {
        Matrix4x4::TRS({4, 5, -6}, Quaternion::Euler({10, 20, 30}), {1, 2, 3}),
        Matrix4x4::View({0, 10, -10}, Quaternion::Euler({45, 0, 0})),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Perspective(75, 1, 0.1f, 50) * Matrix4x4::LookAt({3, 4, 5}, {0, 0, 0}),
    };
    // Both orders are multiplied out, and the tolerance is looser because float error grows in the
    // products, above all with a far plane at 1000.
    for (const auto& m : cases) {
        ExpectNear(m * m.inverse(), Matrix4x4::Identity(), 1e-3f);
        ExpectNear(m.inverse() * m, Matrix4x4::Identity(), 1e-3f);
    }
}

TEST(Matrix4x4, SingularMatrixInvertsToZeroAndDeterminantMatchesScale) {
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24, 1e-5f);
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0);
    // A zero scale on y cannot be undone, so the inverse is all zeros and no division by the zero
    // determinant leaks out as infinity or NaN.
    Matrix4x4 zero = flat.inverse();
    for (auto& row : zero.m)
        for (float v : row) EXPECT_EQ(v, 0);
}

TEST(Matrix4x4, ViewIsTheInverseOfTheCameraPlacementWithForwardOnMinusZ) {
    Vector3 eye{2, 3, -4};
    Quaternion rot = Quaternion::Euler({20, -35, 0});
    Matrix4x4 view = Matrix4x4::View(eye, rot);
    // The z flip stands on the left, so it acts after the world point has been brought into the
    // camera's frame, turning forward from +z to -z.
    ExpectNear(view, Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(eye, rot, {1, 1, 1}).inverse());
    // A point straight ahead lands on -z at its distance; the camera's right stays +x.
    ExpectNear(view.MultiplyPoint3x4(eye + rot * Vector3{0, 0, 7}), {0, 0, -7});
    ExpectNear(view.MultiplyPoint3x4(eye + rot * Vector3{2, 0, 0}), {2, 0, 0});
}

TEST(Matrix4x4, LookAtPutsTheTargetOnTheViewAxis) {
    Vector3 eye{5, 8, -3}, target{-1, 0, 2};
    Vector3 v = Matrix4x4::LookAt(eye, target).MultiplyPoint3x4(target);
    // The offset from target to eye is (6, 8, -5), so the target should land at z = -sqrt(125),
    // about -11.18.
    ExpectNear(v, {0, 0, -Vector3::Distance(eye, target)});
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarPlanesToTheClipRange) {
    Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1, 1e-4f);
    // With a 90 degree vertical field the frustum edge is at |y| = distance; x is squeezed by aspect.
    ExpectNear(p.MultiplyPoint({0, 5, -5}), {0, 1, p.MultiplyPoint({0, 5, -5}).z});
    // With aspect 2 the half width at distance 5 is 5 * 2 = 10, so x = 10 lies exactly on the
    // right edge.
    EXPECT_NEAR(p.MultiplyPoint({10, 0, -5}).x, 1, 1e-5f);
}

}  // namespace
}  // namespace engine::test

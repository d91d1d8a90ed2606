/*
 * Checks Camera's conversions between world, viewport and screen space, and how cameras are found
 * and loaded. The projection tests place cameras in a RenderTestWorld with an 800x600 screen and
 * compare results with values worked out by hand or with a round trip through the inverse call.
 * Viewport and screen results carry the distance along the view axis in z, which the inverse calls
 * need to get back to the world point. The remaining tests cover the choice of main camera and the
 * checks on template fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Json.h"
#include "engine/render/tests/RenderTestWorld.h"

namespace engine::test {
namespace {

// The default tolerance suits world units and 0..1 viewport values; callers pass 1e-2 for pixels
// and for round trips, where float error is larger.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct CameraTest : ::testing::Test {
    RenderTestWorld t;
    Camera* AddCamera(Vector3 position, Vector3 euler, const char* name = "Camera") {
        GameObject* o = t.world.CreateObject(name);
        o->transform()->SetPosition(position);
        o->transform()->SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
};

struct Placement {
    Vector3 position, euler;
};
// From no rotation at all to pitch, yaw and roll together, so a mistake in rotation order or sign
// cannot hide behind a simple pose.
const Placement kPlacements[] = {{{0, 0, 0}, {0, 0, 0}}, {{0, 10, -10}, {45, 0, 0}}, {{3, 2, 1}, {-20, 135, 0}}, {{-5, 7, 9}, {60, 290, 15}}};

TEST_F(CameraTest, PointStraightAheadMapsToTheViewportCentreAtItsDistance) {
    for (const auto& p : kPlacements) {
        Camera* cam = AddCamera(p.position, p.euler);
        for (float d : {0.5f, 4.0f, 250.0f}) {
            Vector3 ahead = p.position + cam->transform()->forward() * d;
            // The centre is (0.5, 0.5) whatever the field of view or aspect, so the defaults can
            // stay; on the 800x600 screen it is pixel (400, 300).
            ExpectNear(cam->WorldToViewportPoint(ahead), {0.5f, 0.5f, d});
            ExpectNear(cam->WorldToScreenPoint(ahead), {400, 300, d}, 1e-2f);
        }
    }
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    for (const auto& p : kPlacements) {
        Camera* cam = AddCamera(p.position, p.euler);
        // The step to the right is perpendicular to the view axis, so it moves the point off
        // centre without changing the expected depth of -3.
        Vector3 behind = p.position - cam->transform()->forward() * 3 + cam->transform()->right();
        EXPECT_NEAR(cam->WorldToViewportPoint(behind).z, -3, 1e-3f);
    }
}

TEST_F(CameraTest, RightIsPositiveXAndUpIsPositiveYOnScreen) {
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = 90;
    cam->SetAspect(1);
    // tan(45) = 1: at distance 2 the view spans -2..2, so 1 unit right is three quarters across.
    ExpectNear(cam->WorldToViewportPoint({1, 0, 2}), {0.75f, 0.5f, 2});
    ExpectNear(cam->WorldToViewportPoint({0, 1, 2}), {0.5f, 0.75f, 2});
    // At distance 2 this is the view's lower left corner, which fixes the viewport origin there
    // with y growing upward.
    ExpectNear(cam->WorldToViewportPoint({-2, -2, 2}), {0, 0, 2});
}

TEST_F(CameraTest, WiderFieldOfViewShrinksTheImage) {
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0});
    Vector3 point{0, 1, 5};
    for (float fov : {30.0f, 60.0f, 90.0f, 120.0f}) {
        cam->fieldOfView = fov;
        float offset = cam->WorldToViewportPoint(point).y - 0.5f;
        // At distance 5 the view reaches 5 * tan(fov / 2) above the axis, and that height covers
        // half the viewport. For 90 degrees the offset is 0.5 * 0.2 / 1 = 0.1.
        EXPECT_NEAR(offset, 0.5f * (1.0f / 5.0f) / std::tan(fov * 0.5f * Mathf::Deg2Rad), 1e-4f) << "fov " << fov;
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessFixed) {
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(cam->aspect(), 800.0f / 600.0f, 1e-6f);
    // No call tells the camera about the new size, so aspect() has to follow the Screen by itself:
    // 1200 / 600 = 2.
    t.world.Subsystem<Screen>().width = 1200;
    EXPECT_NEAR(cam->aspect(), 2.0f, 1e-6f);
    EXPECT_EQ(cam->pixelWidth(), 1200);
    // A wider screen shows more to the side: the same point moves toward the centre.
    float wide = cam->WorldToViewportPoint({1, 0, 5}).x;
    t.world.Subsystem<Screen>().width = 600;
    EXPECT_GT(cam->WorldToViewportPoint({1, 0, 5}).x, wide);
    cam->SetAspect(4);
    EXPECT_EQ(cam->aspect(), 4);
    cam->ResetAspect();
    // The screen is still 600 wide, so dropping the fixed 4 gives 600 / 600 = 1 and not the 4:3
    // the test started with.
    EXPECT_NEAR(cam->aspect(), 1.0f, 1e-6f);
}

TEST_F(CameraTest, ScreenPointToRayPassesBackThroughTheSamePixel) {
    Camera* cam = AddCamera({0, 10, -10}, {45, 20, 0});
    // The centre, two opposite corners and a fractional position, so rounding to whole pixels
    // would show up.
    Vector2 pixels[] = {{400, 300}, {0, 0}, {799, 599}, {123.5f, 456.25f}};
    for (Vector2 s : pixels) {
        Ray ray = cam->ScreenPointToRay(s);
        EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f);
        EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-4f) << "starts on the near plane";
        // Every point on the ray must project to the same pixel, so two distances also check its
        // direction, not just its origin.
        for (float distance : {1.0f, 17.0f}) {
            Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(distance));
            EXPECT_NEAR(back.x, s.x, 1e-2f);
            EXPECT_NEAR(back.y, s.y, 1e-2f);
        }
    }
}

TEST_F(CameraTest, ScreenToWorldPointInvertsWorldToScreenPoint) {
    Camera* cam = AddCamera({3, 2, 1}, {-20, 135, 0});
    // Points given in the camera's own frame, so all are in front of it.
    Vector3 local[] = {{0, 0, 5}, {2, -1, 8}, {-3, 2, 30}};
    for (Vector3 l : local) {
        // The transform has no scale, so a local z of 5, 8 or 30 is also the depth the camera
        // should report.
        Vector3 p = cam->transform()->TransformPoint(l);
        Vector3 s = cam->WorldToScreenPoint(p);
        ASSERT_GT(s.z, 0);
        ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-2f);
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 1e-2f);
    }
}

TEST_F(CameraTest, FlipYConvertsBetweenTopLeftAndBottomLeftPixels) {
    // y becomes height - y, so 0 maps to 600; x stays as it is, and a second flip restores the
    // input.
    EXPECT_EQ(Camera::FlipY({10, 0}, 600), Vector2(10, 600));
    EXPECT_EQ(Camera::FlipY(Camera::FlipY({10, 150}, 600), 600), Vector2(10, 150));
}

TEST_F(CameraTest, MainPrefersTheMainCameraTagThenTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = AddCamera({}, {}, "First");
    Camera* tagged = AddCamera({}, {}, "Tagged");
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // A disabled camera loses its claim even with the tag, and allCameras() leaves it out as well.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{first});
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
    t.world.Destroy(tagged->gameObject());
    // Destruction is checked only after a Tick. The first camera is still inactive here, so no
    // fallback remains.
    t.world.Tick(0.02f);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(CameraTest, TemplateFieldsAreReadAndCheckedWhenLoaded) {
    GameObject* o = t.Instantiate(Json::parse(R"({"name": "Cam", "tag": "MainCamera", "components": [
        {"type": "Camera", "fieldOfView": 40, "nearClipPlane": 1, "farClipPlane": 80, "depth": -1,
         "backgroundColor": "#102030"}]})"));
    Camera* cam = o->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->fieldOfView, 40);
    EXPECT_EQ(cam->nearClipPlane, 1);
    EXPECT_EQ(cam->farClipPlane, 80);
    EXPECT_EQ(cam->depth, -1);
    // Green is the middle byte of the colour, 0x20, so the expected value is 32 / 255, about
    // 0.125.
    EXPECT_NEAR(cam->backgroundColor.g, 0x20 / 255.0f, 1e-4f);
    EXPECT_EQ(Camera::main(), cam);

    // Each row pairs a component with the field its error must name. A far plane in front of the
    // near plane is blamed on farClipPlane, and an unknown key is reported under its own name.
    const char* bad[][2] = {{R"({"type": "Camera", "fieldOfView": 0})", "fieldOfView"},
                            {R"({"type": "Camera", "nearClipPlane": 5, "farClipPlane": 2})", "farClipPlane"},
                            {R"({"type": "Camera", "fov": 60})", "fov"}};
    for (auto& [json, field] : bad) {
        try {
            t.Instantiate(Json::parse(std::string(R"({"components": [)") + json + "]}"));
            ADD_FAILURE() << json << " loaded";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::test

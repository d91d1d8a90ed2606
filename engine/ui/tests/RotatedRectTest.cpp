#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UITestDriver.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

void ExpectPoint(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
}

// A 200x200 wheel centred at (400, 300) with a 20x20 marker 80 units above its centre.
struct Wheel {
    UIWorld ui;
    RectTransform* wheel;
    RectTransform* marker;
    Image* markerImage;
    Wheel() {
        RectTransform* canvas = ui.AddCanvas();
        wheel = RectTransform::Create("Wheel", canvas);
        wheel->sizeDelta = {200, 200};
        marker = RectTransform::Create("Marker", wheel);
        marker->anchoredPosition = {0, 80};
        marker->sizeDelta = {20, 20};
        markerImage = marker->gameObject()->AddComponent<Image>();
    }
};

struct TurnCase {
    const char* name;
    float degrees;
    Vector2 markerCentre;  // screen pixels, y down
};

class TurnedChildren : public ::testing::TestWithParam<TurnCase> {};

// A child turns with its parent around the parent's pivot: counter-clockwise for a positive angle.
TEST_P(TurnedChildren, FollowTheirParentOnScreenInTheDrawListAndUnderThePointer) {
    Wheel w;
    const TurnCase& c = GetParam();
    w.wheel->SetLocalEulerAngles({0, 0, c.degrees});
    ExpectPoint(w.marker->ScreenCenter(w.ui.screen()), c.markerCentre);

    auto commands = w.ui.Draw();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_NEAR(std::remainder(commands[0].rotation - c.degrees, 360.0f), 0, 1e-3f);
    // The upright rect turned around the command's pivot lands where the marker is seen.
    Rect r = commands[0].rect;
    ExpectPoint(RectGeometry::Turn({r.x + r.width / 2, r.y + r.height / 2}, commands[0].pivot, commands[0].rotation), c.markerCentre);

    auto& events = w.ui.world.Subsystem<EventSystem>();
    auto hits = events.RaycastUI(w.ui.world, c.markerCentre);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], w.marker->gameObject());
    // Where the marker was before the turn there is nothing any more (unless it did not move).
    if (c.degrees != 0) {
        EXPECT_TRUE(events.RaycastUI(w.ui.world, {400, 220}).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnedChildren,
                         ::testing::Values(TurnCase{"Upright", 0, {400, 220}}, TurnCase{"QuarterLeft", 90, {320, 300}},
                                           TurnCase{"Half", 180, {400, 380}}, TurnCase{"QuarterRight", -90, {480, 300}},
                                           TurnCase{"Eighth", 45, {400 - 56.5685f, 300 - 56.5685f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RotatedRect, TurnsCompose) {
    Wheel w;
    w.wheel->SetLocalEulerAngles({0, 0, 30});
    w.marker->SetLocalEulerAngles({0, 0, 60});
    auto commands = w.ui.Draw();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_NEAR(commands[0].rotation, 90, 1e-3f);
    // The marker's own turn is around its own centre: its centre is where the parent's turn put it.
    ExpectPoint(w.marker->ScreenCenter(w.ui.screen()), {400 - 40, 300 - 69.282f});
}

TEST(RotatedRect, ATurnedRectIsHitOnlyInsideItsTurnedShape) {
    UIWorld ui;
    RectTransform* bar = RectTransform::Create("Bar", ui.AddCanvas());
    bar->sizeDelta = {200, 20};
    bar->gameObject()->AddComponent<Image>();
    auto& events = ui.world.Subsystem<EventSystem>();
    EXPECT_FALSE(events.RaycastUI(ui.world, {400, 380}).size());
    bar->SetLocalEulerAngles({0, 0, 90});
    // Upright it spans x 300..500; turned it spans y 200..400 instead.
    EXPECT_TRUE(events.RaycastUI(ui.world, {400, 380}).size());
    EXPECT_FALSE(events.RaycastUI(ui.world, {480, 300}).size());
}

TEST(RotatedRect, ATemplateTurnsARectByItsZAngle) {
    UIWorld ui;
    GameObject* o = ui.Load(R"({ "name": "Turned", "rectTransform": { "rotation": 45 } })");
    EXPECT_NEAR(RectTransform::Of(o)->LocalAngle(), 45, 1e-3f);
    GameObject* e = ui.Load(R"({ "name": "Euler", "rectTransform": { "rotation": [0, 0, -30] } })");
    EXPECT_NEAR(RectTransform::Of(e)->LocalAngle(), -30, 1e-3f);
}

}  // namespace
}  // namespace engine::test

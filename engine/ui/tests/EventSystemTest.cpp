/*
 * Covers how a pointer finds its target and what that target then hears. The HitOrder cases build
 * small canvases and compare the raycast's list, topmost first, at one fixed point. The Routing
 * tests feed pointer events frame by frame and compare the log that the probes write, so both the
 * receivers and the order of calls are pinned. The last tests tap through UITestDriver to check
 * blocking by locked buttons and the fallback to world colliders.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->name());
    return out;
}

// A named scene and the objects expected under the point; build fills an empty world, and name
// also becomes the test's suffix.
struct HitCase {
    const char* name;
    std::function<void(UIWorld&)> build;
    std::vector<std::string> hits;  // at (25, 25), topmost first
};

class HitOrder : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitOrder, TopmostFirst) {
    UIWorld ui;
    GetParam().build(ui);
    EXPECT_EQ(Names(ui.world.Subsystem<EventSystem>().RaycastUI(ui.world, {25, 25})), GetParam().hits);
}

// Covers the probed point (25, 25), so objects using it overlap there and only the rule under test
// decides the result.
const Rect kSquare{0, 0, 50, 50};

INSTANTIATE_TEST_SUITE_P(
    Cases, HitOrder,
    ::testing::Values(
        HitCase{"LaterSiblingWins",
                [](UIWorld& ui) {
                    auto* c = ui.AddCanvas();
                    ui.AddImage(c, "A", kSquare);
                    ui.AddImage(c, "B", kSquare);
                },
                {"B", "A"}},
        HitCase{"ChildOverParent",
                [](UIWorld& ui) {
                    auto* a = ui.AddImage(ui.AddCanvas(), "A", kSquare);
                    // Child rectangles are relative to the parent: this one spans 10 to 40 and
                    // holds the point, while Elsewhere starts at 100 and misses it.
                    ui.AddImage(a->transform(), "Child", {10, 10, 30, 30});
                    ui.AddImage(a->transform(), "Elsewhere", {100, 100, 30, 30});
                },
                {"Child", "A"}},
        HitCase{"SortingOrderBeatsTreeOrder",
                [](UIWorld& ui) {
                    // Added first, so tree order alone would put it underneath; the sorting order
                    // of 3 against 1 lifts it.
                    ui.AddImage(ui.AddCanvas("Top", 3), "A", kSquare);
                    ui.AddImage(ui.AddCanvas("Bottom", 1), "B", kSquare);
                },
                {"A", "B"}},
        HitCase{"OverrideSortingNestedCanvas",
                [](UIWorld& ui) {
                    auto* low = ui.AddCanvas("Low", 0);
                    auto* nested = ui.AddBox(low, "Nested", kSquare);
                    auto* canvas = nested->gameObject()->AddComponent<Canvas>();
                    // Without the override the nested canvas would sort with its parent at 0,
                    // below Mid at 5; with it, its own order of 10 counts.
                    canvas->overrideSorting = true;
                    canvas->sortingOrder = 10;
                    ui.AddImage(nested, "N", kSquare);
                    ui.AddImage(ui.AddCanvas("Mid", 5), "M", kSquare);
                },
                {"N", "M"}},
        HitCase{"RaycastTargetOffPassesThrough",
                [](UIWorld& ui) {
                    auto* c = ui.AddCanvas();
                    ui.AddImage(c, "A", kSquare);
                    ui.AddImage(c, "Glass", kSquare)->raycastTarget = false;
                },
                {"A"}},
        HitCase{"BlocksRaycastsOffPassesThrough",
                [](UIWorld& ui) {
                    auto* c = ui.AddCanvas();
                    ui.AddImage(c, "A", kSquare);
                    auto* overlay = ui.AddBox(c, "Overlay", kSquare);
                    // The group sits on the parent, yet the image under it stops taking hits as
                    // well.
                    overlay->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                    ui.AddImage(overlay, "Faded", kSquare);
                },
                {"A"}},
        HitCase{"InteractableOffStillBlocks",
                [](UIWorld& ui) {
                    auto* c = ui.AddCanvas();
                    ui.AddImage(c, "A", kSquare);
                    auto* locked = ui.AddImage(c, "Locked", kSquare);
                    // Interactable only decides whether a control reacts; the graphic still takes
                    // the hit and covers what lies below.
                    locked->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
                },
                {"Locked", "A"}},
        HitCase{"InactiveAndDisabledPassThrough",
                [](UIWorld& ui) {
                    auto* c = ui.AddCanvas();
                    ui.AddImage(c, "A", kSquare);
                    // Two ways of being off: the whole object inactive here, and only its Image
                    // component disabled on the next line.
                    ui.AddImage(c, "Off", kSquare)->gameObject()->SetActive(false);
                    ui.AddImage(c, "Disabled", kSquare)->SetEnabled(false);
                },
                {"A"}},
        HitCase{"ClippedByScrollViewport",
                [](UIWorld& ui) {
                    auto* c = ui.AddCanvas();
                    ui.AddImage(c, "A", kSquare);
                    // The viewport spans 100 to 200 on both axes. The item's offset of -100 puts
                    // it at 0 to 50, over the point but clipped away.
                    auto* view = ui.AddBox(c, "View", {100, 100, 100, 100});
                    view->gameObject()->AddComponent<ScrollRect>();
                    // Placed over the point, but outside its viewport.
                    ui.AddImage(view, "Item", {-100, -100, 50, 50});
                },
                {"A"}},
        HitCase{"NothingThere", [](UIWorld& ui) { ui.AddImage(ui.AddCanvas(), "Far", {200, 200, 10, 10}); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A panel with a probe and a plain icon on it, and a second probe elsewhere.
struct Routing : ::testing::Test {
    UIWorld ui;
    std::vector<std::string> log;
    RectTransform* canvas = nullptr;
    PointerProbe* panel = nullptr;

    void SetUp() override {
        canvas = ui.AddCanvas();
        Image* panelImage = ui.AddImage(canvas, "Panel", {0, 0, 100, 100});
        panel = panelImage->gameObject()->AddComponent<PointerProbe>();
        panel->log = &log;
        // Has no probe of its own, so events that hit it have to climb to the panel.
        ui.AddImage(panelImage->transform(), "Icon", {25, 25, 50, 50});
        Image* other = ui.AddImage(canvas, "Other", {200, 0, 100, 100});
        other->gameObject()->AddComponent<PointerProbe>()->log = &log;
    }
    // Runs one input frame: every event in the list is queued before a single Process, so
    // splitting events over several calls spreads them over several frames.
    void Feed(std::initializer_list<PointerEvent> events) {
        Input& input = ui.world.Subsystem<Input>();
        input.BeginFrame();
        for (auto& e : events) input.FeedPointer(e);
        ui.world.Subsystem<EventSystem>().Process(ui.world);
    }
};

using T = PointerEvent::Type;

TEST_F(Routing, HitOnAChildGoesToTheHandlerAbove) {
    Feed({{T::Down, -1, {50, 50}}, {T::Up, -1, {50, 50}}});
    EXPECT_EQ(log, (std::vector<std::string>{"Panel.Enter", "Panel.Down", "Panel.Up", "Panel.Click"}));
    // The same climb, asked for directly: the icon's handler is the panel.
    EXPECT_EQ(EventSystem::PointerHandlerOf(ui.world.Find("Icon")), panel->gameObject());
}

TEST_F(Routing, ReleaseElsewhereIsNoClick) {
    Feed({{T::Down, -1, {50, 50}}});
    Feed({{T::Move, -1, {250, 50}}});
    Feed({{T::Up, -1, {250, 50}}});
    // The release still goes to the panel that was pressed, though the pointer is over Other by
    // then. A click needs both ends on the same handler, so neither gets one.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel.Enter", "Panel.Down", "Panel.Exit", "Other.Enter", "Panel.Up"}));
}

TEST_F(Routing, DragGoesToTheDragHandlerPastTheThresholdAndCancelsTheClick) {
    panel->drags = true;
    // With its own probe the icon takes the press, while dragging is left to the panel, the
    // nearest one above that drags.
    auto* icon = ui.world.Find("Icon")->AddComponent<PointerProbe>();
    icon->log = &log;
    Feed({{T::Down, -1, {50, 50}}});
    Feed({{T::Move, -1, {55, 50}}});
    // Five pixels of movement stay under the threshold, so nothing is logged yet.
    EXPECT_EQ(log, (std::vector<std::string>{"Icon.Enter", "Icon.Down"}));
    // Twenty pixels from the press pass the threshold: the first move logs BeginDrag and Drag, the
    // second only Drag. The icon then gets its Up without a Click.
    Feed({{T::Move, -1, {50, 70}}, {T::Move, -1, {50, 72}}});
    Feed({{T::Up, -1, {50, 72}}});
    EXPECT_EQ(log, (std::vector<std::string>{"Icon.Enter", "Icon.Down", "Panel.BeginDrag", "Panel.Drag", "Panel.Drag",
                                             "Icon.Up", "Panel.EndDrag"}));
}

TEST_F(Routing, AnObjectThatDragsItselfStartsAtOnce) {
    panel->drags = true;
    // Two pixels are enough here because the pressed object is also the drag handler. The click
    // survives such a drag, and EndDrag comes after it.
    Feed({{T::Down, -1, {50, 50}}, {T::Move, -1, {52, 50}}, {T::Up, -1, {52, 50}}});
    EXPECT_EQ(log, (std::vector<std::string>{"Panel.Enter", "Panel.Down", "Panel.BeginDrag", "Panel.Drag", "Panel.Up",
                                             "Panel.Click", "Panel.EndDrag"}));
}

TEST_F(Routing, TouchesLeaveWhenLifted) {
    // A lifted finger no longer hovers, so Exit follows the click; the -1 pointer used above logs
    // no Exit on release. The later move of touch 4, which never went down, adds nothing.
    Feed({{T::Down, 3, {50, 50}}, {T::Up, 3, {50, 50}}});
    Feed({{T::Move, 4, {50, 50}}});
    EXPECT_EQ(log, (std::vector<std::string>{"Panel.Enter", "Panel.Down", "Panel.Up", "Panel.Click", "Panel.Exit"}));
}

TEST_F(Routing, AHandlerThatDestroysItsObjectEndsTheSequence) {
    auto* button = ui.world.Find("Panel")->AddComponent<Button>();
    // Destroys the panel from inside its own click, while the event system is still handling the
    // release.
    button->onClick.Add([&] { ui.world.Destroy(ui.world.Find("Panel")); });
    Feed({{T::Down, -1, {50, 50}}, {T::Up, -1, {50, 50}}});
    // Lets the world finish the destruction before the second press, which then finds no panel, so
    // the count of clicks stays at one.
    ui.world.Tick(0.016f);
    Feed({{T::Down, -1, {50, 50}}, {T::Up, -1, {50, 50}}});
    EXPECT_EQ(ui.world.Find("Panel"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Panel.Click"), 1);
}

TEST(EventSystem, NonInteractableButtonBlocksWithoutClicking) {
    UIWorld ui;
    auto* c = ui.AddCanvas();
    int below = 0, above = 0;
    ui.AddImage(c, "Below", kSquare)->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++below; });
    Button* top = ui.AddImage(c, "Above", kSquare)->gameObject()->AddComponent<Button>();
    top->onClick.Add([&] { ++above; });
    // Locked first by the button itself and further down by a CanvasGroup. In both cases the tap
    // must be swallowed, not passed to the button below.
    top->SetInteractable(false);
    UITestDriver::TapAt(ui.world, {25, 25});
    EXPECT_EQ(above + below, 0);
    top->SetInteractable(true);
    auto* group = top->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    UITestDriver::TapAt(ui.world, {25, 25});
    EXPECT_EQ(above + below, 0);
    group->interactable = true;
    UITestDriver::TapAt(ui.world, {25, 25});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
}

TEST(EventSystem, PressesThatMissTheUIReachWorldColliders) {
    UIWorld ui;
    std::vector<std::string> log;
    GameObject* eye = ui.world.CreateObject("Eye");
    eye->SetTag("MainCamera");
    // Set back along z so that the power-up, left at its default position, appears at the middle
    // of the 800x600 screen, (400, 300).
    eye->transform()->SetPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    GameObject* powerUp = ui.world.CreateObject("PowerUp");
    // A trigger collider must be found by the press just like a solid one.
    powerUp->AddComponent<BoxCollider>()->SetIsTrigger(true);
    powerUp->AddComponent<PointerProbe>()->log = &log;
    ASSERT_EQ(Camera::mainIn(ui.world), eye->GetComponent<Camera>());

    UITestDriver::TapAt(ui.world, {400, 300});
    // A press near the corner misses the collider, so the log keeps a single entry.
    UITestDriver::TapAt(ui.world, {20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"PowerUp.MouseDown"}));
    EXPECT_FALSE(ui.world.Subsystem<EventSystem>().IsPointerOverUI({400, 300}));

    // A UI graphic over the same point takes the press instead.
    ui.AddImage(ui.AddCanvas(), "Hud", {350, 250, 100, 100});
    EXPECT_TRUE(ui.world.Subsystem<EventSystem>().IsPointerOverUI({400, 300}));
    UITestDriver::TapAt(ui.world, {400, 300});
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace engine::test

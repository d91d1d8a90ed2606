/*
 * Checks that toggles keep their state, their checkmark and their change events in step, with and
 * without a ToggleGroup. The grouped tests load two tabs from JSON, drive them with taps by path
 * or with SetIsOn, and compare the recorded events in order. The last test builds a lone toggle in
 * code and taps it by screen position.
 */
#include <gtest/gtest.h>

#include "engine/ui/tests/UIFixture.h"

namespace engine::test {
namespace {

// Two tabs side by side under a group, each with a checkmark child.
constexpr const char* kTabs = R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}],
  "children": [{"name": "Tabs", "rectTransform": {"sizeDelta": [200, 50]}, "components": [{"type": "ToggleGroup"}],
    "children": [
      {"name": "A", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
       "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true, "graphic": "Checkmark", "group": ".."}],
       "children": [{"name": "Checkmark", "rectTransform": {}, "components": [{"type": "Image", "raycastTarget": false}]}]},
      {"name": "B", "rectTransform": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "components": [{"type": "Image"}, {"type": "Toggle", "graphic": "Checkmark", "group": ".."}],
       "children": [{"name": "Checkmark", "rectTransform": {}, "components": [{"type": "Image", "raycastTarget": false}]}]}]}]})";

// The raw pointers lead into objects owned by the world in `ui` and are set in SetUp. Both toggles
// write to the one `events` list, so it also shows the order between them.
struct TabsFixture : ::testing::Test {
    UIWorld ui;
    Toggle* a = nullptr;
    Toggle* b = nullptr;
    ToggleGroup* group = nullptr;
    std::vector<std::string> events;

    // The handlers are added after the load, so A starting as on leaves no entry in `events`.
    void SetUp() override {
        ui.Load(kTabs);
        a = UITestDriver::Find(ui.world, "Canvas/Tabs/A")->GetComponent<Toggle>();
        b = UITestDriver::Find(ui.world, "Canvas/Tabs/B")->GetComponent<Toggle>();
        group = UITestDriver::Find(ui.world, "Canvas/Tabs")->GetComponent<ToggleGroup>();
        a->onValueChanged.Add([this](bool on) { events.push_back(std::string("A=") + (on ? "on" : "off")); });
        b->onValueChanged.Add([this](bool on) { events.push_back(std::string("B=") + (on ? "on" : "off")); });
    }
    // Reads the enabled flag of the Image, not the active state of its object. The path must
    // exist, as the found object is used unchecked.
    bool CheckShown(const char* path) { return UITestDriver::Find(ui.world, path)->GetComponent<Image>()->enabled(); }
};

TEST_F(TabsFixture, ATapMovesTheSelectionWithinTheGroup) {
    EXPECT_EQ(a->group(), group);
    EXPECT_TRUE(CheckShown("Canvas/Tabs/A/Checkmark"));
    EXPECT_FALSE(CheckShown("Canvas/Tabs/B/Checkmark"));
    UITestDriver::Tap(ui.world, "Canvas/Tabs/B");
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    // The old selection is switched off before the new one reports on, and each toggle reports
    // once.
    EXPECT_EQ(events, (std::vector<std::string>{"A=off", "B=on"}));
    EXPECT_FALSE(CheckShown("Canvas/Tabs/A/Checkmark"));
    EXPECT_TRUE(CheckShown("Canvas/Tabs/B/Checkmark"));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{b}));
}

TEST_F(TabsFixture, TheLastToggleOnStaysOnUnlessSwitchOffIsAllowed) {
    // A is the only toggle on, so both the tap and the direct SetIsOn(false) must be refused
    // without raising an event.
    UITestDriver::Tap(ui.world, "Canvas/Tabs/A");
    a->SetIsOn(false);
    EXPECT_TRUE(a->isOn());
    EXPECT_TRUE(events.empty());
    // The same tap now succeeds and may leave the group with nothing selected.
    group->allowSwitchOff = true;
    UITestDriver::Tap(ui.world, "Canvas/Tabs/A");
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(events, (std::vector<std::string>{"A=off"}));
}

TEST(Toggle, WithoutAGroupEveryTapFlips) {
    UIWorld ui;
    Toggle* t = ui.AddImage(ui.AddCanvas(), "Sound", {0, 0, 40, 40})->gameObject()->AddComponent<Toggle>();
    std::vector<bool> seen;
    t->onValueChanged.Add([&](bool on) { seen.push_back(on); });
    // The point (20, 20) is the middle of the 40 x 40 image at the canvas's top-left corner.
    UITestDriver::TapAt(ui.world, {20, 20});
    UITestDriver::TapAt(ui.world, {20, 20});
    // Two taps left the toggle off, so this is a real change, yet `seen` must stay at two entries.
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(t->isOn());
}

}  // namespace
}  // namespace engine::test

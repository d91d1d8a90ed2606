// The booted battle app with the built-in user signed in, and the means to work the real screens:
// taps through the input path once a button can be reached (popups fade in), texts by path.
#pragma once
#include <string>

#include "game/Gameplay/Simulation/AutoMatchScreens.h"
#include "game/tests/BattleFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestDriver.h"

namespace Quillmoor::Lanefall::test {

class MatchPopupsFixture : public BattleFixture {
protected:
    void SetUp() override {
        BootBattle();
        players().SignInOffline();
        ASSERT_FALSE(players().User().Skills.empty()) << "the built-in user has no loadout";
    }
    PlayerController& players() { return *gameplay().GetController<PlayerController>(); }
    Common::AppState State() { return App::Get<IAppStateManager>().AppState(); }
    // Waits for the button at `path` below the canvas to be reachable, then taps it.
    bool Tap(const std::string& path) {
        return FramesUntil([&] { return AutoMatchScreens::TapIfReachable("Canvas/" + path); }, 1.0f / 30);
    }
    engine::GameObject& At(const std::string& path) { return *engine::UITestDriver::Find(world, "Canvas/" + path); }
    std::string TextAt(const std::string& path) { return At(path).GetComponent<engine::Text>()->text(); }
    engine::Button& ButtonAt(const std::string& path) { return *At(path).GetComponent<engine::Button>(); }
    // The last message the popup was drawn with, or none.
    const PopupMessage* LastMessage(const char* popup) {
        auto drawn = ui().DrawnPopups(popup);
        static PopupMessage last;
        if (drawn.empty()) return nullptr;
        last = std::any_cast<PopupMessage>(drawn.back().message);
        return &last;
    }
};

}  // namespace Quillmoor::Lanefall::test

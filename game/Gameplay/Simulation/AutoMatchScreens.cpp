/*
 * Presses the game's own buttons for an automatic match: from the main page through the mode
 * selection into a battle, and from the result screen back to the menu. The presses go through
 * TapIfReachable, which answers false when a button can't be hit, and the match runner then takes
 * a direct path or tries again on a later frame.
 */
#include "game/Gameplay/Simulation/AutoMatchScreens.h"

#include <stdexcept>

#include "game/App.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UITestDriver.h"

namespace Quillmoor::Lanefall {

bool AutoMatchScreens::TapIfReachable(const std::string& path) {
    auto& world = engine::World::Current();
    engine::GameObject* target = nullptr;
    try {
        target = engine::UITestDriver::Find(world, path);
    } catch (const std::runtime_error&) {
        return false;
    }
    if (!target->activeInHierarchy()) return false;
    const engine::Vector2 at = engine::UITestDriver::ScreenCenterOf(world, path);
    auto hits = world.Subsystem<engine::EventSystem>().RaycastUI(world, at);
    // The front hit must lie within the target, so a button covered by another popup counts as
    // unreachable and is not tapped.
    if (hits.empty() || !hits.front()->transform()->IsChildOf(target->transform())) return false;
    engine::UITestDriver::TapAt(world, at);
    return true;
}

// The mode selection's fade-in is completed rather than waited out: the match then begins on the
// very frame the direct path would begin it, so a seed's event log (frame numbers included) does
// not depend on which path started the match.
bool AutoMatchScreens::StartTraining() { return StartMode(Common::MatchType::Training); }

bool AutoMatchScreens::StartMode(Common::MatchType mode) {
    auto& ui = App::Get<IUIManager>();
    if (!ui.ScreenRoot(ScreenName<MainPage>::value) || !ui.ScreenRoot(ScreenName<SelectModePopup>::value)) return false;
    if (!TapIfReachable("Canvas/MainPage/Button_Play")) return false;
    if (!ui.IsPopupShown<SelectModePopup>()) return false;
    engine::World::Current().tweens().KillTarget(ui.ScreenRoot(ScreenName<SelectModePopup>::value), true);
    const char* button = mode == Common::MatchType::Pvp ? "Canvas/SelectModePopup/Popup/Button_Pvp" : "Canvas/SelectModePopup/Popup/Button_Local";
    // A tap alone is no proof: the app must already be in the Game state. Otherwise the popup is
    // put away, and false lets the caller set the mode and state itself.
    if (TapIfReachable(button) &&
        App::Get<IAppStateManager>().AppState() == Common::AppState::Game)
        return true;
    ui.HidePopup<SelectModePopup>();
    return false;
}

bool AutoMatchScreens::LeaveResult(const std::string& popup) {
    auto& ui = App::Get<IUIManager>();
    // Without a built screen there is no button to press, so the state is changed directly.
    if (!ui.ScreenRoot(popup)) {
        App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
        return true;
    }
    // Already closed counts as answered; a false from the tap below keeps the popup waiting for
    // another try.
    if (!ui.IsPopupShown(popup)) return true;
    return TapIfReachable("Canvas/" + popup + "/Popup/Button_Menu");
}

}  // namespace Quillmoor::Lanefall

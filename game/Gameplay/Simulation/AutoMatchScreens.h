// How the automatic match works the screens as a player would: taps through the engine's input
// path (the same one a pointer takes), and only on a button that a tap at its centre would really
// reach; a screen that is only a stand-in (no object) or a button that something covers is left to
// the caller's direct path.
#pragma once
#include <string>

#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

class AutoMatchScreens {
public:
    // Taps the main page's Play, then the mode selection's training button. True when the app has
    // entered the game state through them; false, with the mode selection closed again, when either
    // screen is missing or a tap could not reach its button.
    static bool StartTraining();
    // The same for either mode: the training button, or the online one for Pvp.
    static bool StartMode(Common::MatchType mode);
    // Taps the Menu button of a drawn won or defeat screen. True once answered (tapped, or the screen
    // is a stand-in and the app was sent to the menu directly, or it is no longer up); false while
    // its button cannot be reached yet (it is still fading in).
    static bool LeaveResult(const std::string& popup);
    // Taps the object at `path` ("Canvas/WonPopup/Popup/Button_Menu") when a tap at its centre lands
    // on it or one of its children; false (nothing tapped) otherwise or when there is no such object.
    static bool TapIfReachable(const std::string& path);
};

}  // namespace Quillmoor::Lanefall

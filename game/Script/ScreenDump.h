// The shown screens as JSON, for a person or a tool to read what a script could target:
//   {"screens": [{"screen": "SignInPopup", "elements": [
//       {"path": "SignInPopup/Button_Login", "kind": "Button", "text": "Log in", "interactable": true}, ...]}]}
// Screens in draw order (the bottom one first), each with its root and every active element under
// it depth first, children in order. "path" is the target a script would write; "text" is the
// element's own text (ElementInfo) and is there only for Text and InputField elements, so a
// label's words are listed once, on the label.
#pragma once
#include <nlohmann/json.hpp>

#include "game/Script/ScreenLookup.h"

namespace Quillmoor::Lanefall {

class ScreenDump {
public:
    static nlohmann::ordered_json Of(const ScreenLookup& screens);
};

}  // namespace Quillmoor::Lanefall

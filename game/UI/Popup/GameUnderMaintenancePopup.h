// The maintenance notice, drawn by the maintenance gate. It has no button and the back button
// leaves it up: the session cannot go on until the servers are back and the app is started again.
#pragma once
#include "game/UI/Popup/UIPopup.h"

namespace Quillmoor::Lanefall {

class GameUnderMaintenancePopup : public UIPopup {
public:
    GameUnderMaintenancePopup() : UIPopup("GameUnderMaintenancePopup") {}
    void OnBackButton() override {}
};

}  // namespace Quillmoor::Lanefall

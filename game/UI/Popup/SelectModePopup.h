// The mode selection, drawn by the main page's Play: training against the computer or online.
// A mode starts only with a loadout; without one the player is sent to the loadout screen with a
// notice saying why.
#pragma once
#include "game/Settings/Enumerators.h"
#include "game/UI/Popup/UIPopup.h"

namespace Quillmoor::Lanefall {

class SelectModePopup : public UIPopup {
public:
    SelectModePopup() : UIPopup("SelectModePopup") {}

protected:
    void Bind() override;

private:
    void LocalButtonOnClickHandler() { StartMatch(Common::MatchType::Training); }
    void PvpButtonOnClickHandler() { StartMatch(Common::MatchType::Pvp); }
    void CloseButtonOnClickHandler();
    void StartMatch(Common::MatchType mode);
};

}  // namespace Quillmoor::Lanefall

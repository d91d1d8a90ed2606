// The pause menu of a match: continue, or quit the match (it counts as given up: the opponent wins).
// It does not stop the battle. Drawn without data by the game page's pause button and by the back
// button; drawn with data it stays hidden. Also lists the keyboard's play keys.
#pragma once
#include "game/UI/Popup/UIPopup.h"

namespace Quillmoor::Lanefall {

class PausePopup : public UIPopup {
public:
    PausePopup() : UIPopup("PausePopup") {}

    void Show(const std::any&) override {}
    void SetMainPriority() override {}

protected:
    void Bind() override;

private:
    void ContinueButtonOnClickHandler();
    void QuitButtonOnClickHandler();
};

}  // namespace Quillmoor::Lanefall

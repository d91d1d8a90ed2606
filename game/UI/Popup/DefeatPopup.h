// The defeat screen, drawn by the gameplay manager once the match rewards are in: the score and
// the gold gained. Menu or Close show an interstitial first, then go back to the menu.
#pragma once
#include "game/UI/Popup/ResultPopup.h"

namespace Quillmoor::Lanefall {

class DefeatPopup : public ResultPopup {
public:
    DefeatPopup() : ResultPopup("DefeatPopup", "defeat", Common::SoundType::MatchLose) {}

protected:
    void LeaveButtonOnClickHandler() override;
};

}  // namespace Quillmoor::Lanefall

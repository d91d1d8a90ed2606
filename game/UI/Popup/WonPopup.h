// The won screen, drawn by the gameplay manager once the match rewards are in: the score and the
// gold gained. Menu or Close go back to the menu and then ask for a rating.
#pragma once
#include "game/UI/Popup/ResultPopup.h"

namespace Quillmoor::Lanefall {

class WonPopup : public ResultPopup {
public:
    WonPopup() : ResultPopup("WonPopup", "won", Common::SoundType::MatchWon) {}

protected:
    void LeaveButtonOnClickHandler() override;
};

}  // namespace Quillmoor::Lanefall

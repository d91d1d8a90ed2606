// The wait for an online opponent, drawn by the online mode while it searches. Cancel, and the
// back button alike, end the search: closing the screen alone would leave a search running with
// nothing on screen to stop it.
#pragma once
#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Text;
}

namespace Quillmoor::Lanefall {

class FindOpponentPopup : public UIPopup {
public:
    FindOpponentPopup() : UIPopup("FindOpponentPopup") {}
    void OnBackButton() override { CancelButtonOnClickHandler(); }
    void OnLanguageChanged() override;

protected:
    void Bind() override;
    void Fill() override;

private:
    void CancelButtonOnClickHandler();

    engine::Text* _infoText = nullptr;
};

}  // namespace Quillmoor::Lanefall

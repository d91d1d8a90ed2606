// The notice for what is not in the game yet (missions, social pages, languages), with a chime.
#pragma once
#include "game/UI/Popup/UIPopup.h"

namespace Quillmoor::Lanefall {

class ComingSoonPopup : public UIPopup {
public:
    static constexpr float ChimeVolume = 0.35f;

    ComingSoonPopup() : UIPopup("ComingSoonPopup") {}
    void Show() override;
    // The notice takes no data: drawn with some, it stays as it is.
    void Show(const std::any&) override {}

protected:
    void Bind() override;

private:
    void ContinueButtonOnClickHandler();
};

}  // namespace Quillmoor::Lanefall

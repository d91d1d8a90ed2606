#include "game/UI/Popup/ComingSoonPopup.h"

#include "game/App.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/IUIManager.h"

namespace Quillmoor::Lanefall {

void ComingSoonPopup::Bind() { Parts().OnClick("Panel_Menu/Button_Continue", [this] { ContinueButtonOnClickHandler(); }); }

void ComingSoonPopup::Show() {
    SetMainPriority();
    UIPopup::Show();
    App::Get<ISoundManager>().PlaySound(Common::SoundType::ComingSoon, ChimeVolume);
}

// The chime of the notice gives way to the click that closes it.
void ComingSoonPopup::ContinueButtonOnClickHandler() {
    App::Get<IUIManager>().HidePopup<ComingSoonPopup>();
    App::SoundClick();
}

}  // namespace Quillmoor::Lanefall

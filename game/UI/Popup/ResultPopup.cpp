#include "game/UI/Popup/ResultPopup.h"

#include <stdexcept>
#include <vector>

#include "game/App.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/UI/Popup/AmountText.h"
#include "game/UI/Popup/PopupData.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
// The tutorial step that explains the result screens.
constexpr int kResultTutorialTrigger = 11;
constexpr float kResultSoundVolume = 0.75f;
}  // namespace

void ResultPopup::Bind() {
    _scoreText = &Parts().Get<engine::Text>("Popup/Panel_Score/Text_Score");
    _goldText = &Parts().Get<engine::Text>("Popup/Panel_Gold/Text_Gold");
    Parts().OnClick("Popup/Button_Menu", [this] { LeaveButtonOnClickHandler(); });
    Parts().OnClick("Popup/Button_Close", [this] { LeaveButtonOnClickHandler(); });
}

void ResultPopup::FillWith(const std::any& data) {
    PopupData parts(data, ScreenClass());
    const std::string name = ScreenClass();
    if (!parts.Has(0) || !parts.Has(1)) throw std::invalid_argument(name + ": its data must hold the score and the gold");
    const auto& message = std::any_cast<const std::vector<std::any>&>(data);
    _scoreText->SetText(AmountText::Of(message[0], name + " score"));
    _goldText->SetText(AmountText::Of(message[1], name + " gold"));
    // The end of the match goes over whatever was open (the pause menu, a notice): the result is
    // the one screen that leads on, so nothing may cover its buttons.
    SetMainPriority();
    App::Get<ISoundManager>().PlaySound(_sound, kResultSoundVolume);
    App::Get<ITutorialManager>().CheckForTrigger(kResultTutorialTrigger);
}

}  // namespace Quillmoor::Lanefall

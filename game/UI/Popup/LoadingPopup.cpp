/*
 * Turns the scenes manager's progress into a bar width and a percent text, on filling and then on
 * each Update while shown.
 */
#include "game/UI/Popup/LoadingPopup.h"

#include <algorithm>

#include "game/App.h"
#include "game/Managers/Interfaces/IScenesManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

void LoadingPopup::Bind() {
    _bar = &Parts().Rect("Panel_LoadingBar/Image_LoadingBar");
    _progressText = &Parts().Get<engine::Text>("Panel_LoadingBar/Text_Progress");
    // The width found at binding stands for 100 percent, so it must be read before Refresh first
    // changes it. With 400, a progress of 25 gives 100.
    _fullWidth = _bar->sizeDelta.x;
}

void LoadingPopup::Update() {
    if (IsShown()) Refresh();
}

void LoadingPopup::Refresh() {
    const int percent = std::clamp(App::Get<IScenesManager>().SceneLoadingProgress(), 0, 100);
    _bar->sizeDelta.x = _fullWidth * static_cast<float>(percent) / 100.0f;
    _progressText->SetText(LocalizationExtension::Localize("Loading...{0}%", {std::to_string(percent)}));
}

}  // namespace Quillmoor::Lanefall

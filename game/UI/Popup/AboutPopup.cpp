/*
 * Shows one localized text handed over as popup data. FillWith stores the key and draws it through
 * OnLanguageChanged, so the first fill and a later language change share one path.
 */
#include "game/UI/Popup/AboutPopup.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/UI/Popup/PopupData.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

void AboutPopup::Bind() {
    _descriptionText = &Parts().Get<engine::Text>("Text_Description");
    Parts().OnClick("Button_Close", [this] { CloseButtonOnClickHandler(); });
}

void AboutPopup::FillWith(const std::any& data) {
    PopupData parts(data, ScreenClass());
    _description = parts.Get<std::string>(0);
    OnLanguageChanged();
    SetMainPriority();
}

void AboutPopup::OnLanguageChanged() {
    // The language can change before any data has come, when there is no key to translate.
    if (!_description.empty()) _descriptionText->SetText(LocalizationExtension::Localize(_description));
}

void AboutPopup::CloseButtonOnClickHandler() {
    App::SoundClick();
    App::Get<IUIManager>().HidePopup<AboutPopup>();
}

}  // namespace Quillmoor::Lanefall

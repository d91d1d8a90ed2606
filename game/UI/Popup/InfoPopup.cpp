/*
 * Takes a title, a text and an optional action from the data of each draw, and keeps the
 * untranslated strings so that a language change can translate them again.
 */
#include "game/UI/Popup/InfoPopup.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/UI/Popup/PopupData.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

void InfoPopup::Bind() {
    _titleText = &Parts().Get<engine::Text>("Popup/Text_Title");
    _descriptionText = &Parts().Get<engine::Text>("Popup/Text_Description");
    Parts().OnClick("Popup/Button_Ok", [this] { OkButtonOnClickHandler(); });
}

void InfoPopup::FillWith(const std::any& data) {
    PopupData parts(data, ScreenClass());
    _title = parts.Get<std::string>(0);
    _description = parts.Get<std::string>(1);
    OnLanguageChanged();
    const auto* action = parts.Find<std::function<void()>>(2);
    // Assigned even when the data has no action, so one left from an earlier draw cannot run for
    // this notice.
    _action = action ? *action : nullptr;
    SetMainPriority();
}

void InfoPopup::OnLanguageChanged() {
    if (_title.empty() && _description.empty()) return;
    _titleText->SetText(LocalizationExtension::Localize(_title));
    _descriptionText->SetText(LocalizationExtension::Localize(_description));
}

void InfoPopup::OkButtonOnClickHandler() {
    App::SoundClick();
    App::Get<IUIManager>().HidePopup<InfoPopup>();
    // Moved out and cleared before the call, so an action that draws this popup again can store a
    // new one.
    auto action = std::move(_action);
    _action = nullptr;
    if (action) action();
}

}  // namespace Quillmoor::Lanefall

/*
 * Shows a title and a question from the caller's data and hands the yes or no to the caller's
 * function. FillWith keeps the two keys and the function, OnLanguageChanged turns the keys into
 * text, and both buttons end in Answer, which reports first and then hides the popup.
 */
#include "game/UI/Popup/QuestionPopup.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/UI/Popup/PopupData.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

void QuestionPopup::Bind() {
    _titleText = &Parts().Get<engine::Text>("Popup/Text_Title");
    _questionText = &Parts().Get<engine::Text>("Popup/Text_Question");
    Parts().OnClick("Popup/Button_Confirm", [this] { Answer(true); });
    Parts().OnClick("Popup/Button_Decline", [this] { Answer(false); });
}

void QuestionPopup::FillWith(const std::any& data) {
    PopupData parts(data, ScreenClass());
    _title = parts.Get<std::string>(0);
    _question = parts.Get<std::string>(1);
    OnLanguageChanged();
    _result = parts.Get<std::function<void(bool)>>(2);
}

void QuestionPopup::OnLanguageChanged() {
    // Before the first fill both keys are empty and there is nothing to translate.
    if (_title.empty() && _question.empty()) return;
    _titleText->SetText(LocalizationExtension::Localize(_title));
    _questionText->SetText(LocalizationExtension::Localize(_question));
}

void QuestionPopup::Answer(bool confirmed) {
    // The call runs on a copy, so it survives a change of _result made while it runs.
    auto result = _result;
    if (result) result(confirmed);
    App::SoundClick();
    App::Get<IUIManager>().HidePopup<QuestionPopup>();
}

}  // namespace Quillmoor::Lanefall

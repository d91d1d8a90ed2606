/*
 * Gives the account forms their common mechanics. A derived popup calls BindForm and
 * BindPasswordField while binding, and later locks the form, masks the password or reports a
 * failure through the helpers here. The toggle's handler and MaskPassword both end in
 * ShowPassword, which alone changes how the field displays its text.
 */
#include "game/UI/Popup/AccountFormPopup.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Quillmoor::Lanefall {

void AccountFormPopup::BindForm() {
    engine::GameObject& root = Parts().Object("");
    _form = root.GetComponent<engine::CanvasGroup>();
    if (!_form) _form = root.AddComponent<engine::CanvasGroup>();
}

bool AccountFormPopup::FormInteractable() const { return _form && _form->interactable; }

// Does nothing until BindForm has run, and FormInteractable reads false until then.
void AccountFormPopup::SetFormInteractable(bool interactable) {
    if (_form) _form->interactable = interactable;
}

engine::InputField& AccountFormPopup::SubmittingField(const std::string& path, std::function<void()> submit) {
    auto& field = Parts().Get<engine::InputField>(path);
    Parts().Keep(field.onSubmit.Subscribe([submit = std::move(submit)](const std::string&) { submit(); }));
    return field;
}

void AccountFormPopup::BindPasswordField(engine::InputField& field, const std::string& togglePath) {
    _passwordField = &field;
    _showPasswordToggle = &Parts().OnToggle(togglePath, [this](bool visible) {
        App::SoundClick();
        ShowPassword(visible);
    });
}

void AccountFormPopup::MaskPassword() {
    // Turning the toggle off without notifying skips its handler and so the click sound, which is
    // why the password is masked by a call of its own.
    if (_showPasswordToggle) _showPasswordToggle->SetIsOnWithoutNotify(false);
    ShowPassword(false);
}

void AccountFormPopup::ShowPassword(bool visible) {
    if (!_passwordField) return;
    _passwordField->contentType = visible ? engine::InputField::ContentType::Standard : engine::InputField::ContentType::Password;
    // The field redraws its label only when the text changes; the same text now shows differently.
    if (engine::Text* label = _passwordField->textComponent()) label->SetText(_passwordField->DisplayText());
}

// Unwraps only an object whose status is false and whose data is a non-empty string:
// {"status":false,"data":"name taken"} gives "name taken". Plain text, an empty string, or an
// object with status true or without data comes back unchanged, so the player still gets what was
// received.
std::string AccountFormPopup::Reason(const std::string& failure) {
    if (failure.empty() || failure.front() != '{') return failure;
    const auto answer = engine::Json::parse(failure, nullptr, false);
    if (!answer.is_object() || !answer.contains("status") || answer["status"] != false) return failure;
    const auto data = answer.find("data");
    return data != answer.end() && data->is_string() && !data->get<std::string>().empty() ? data->get<std::string>() : failure;
}

void AccountFormPopup::ShowInfo(const std::string& title, const std::string& text) {
    App::Get<IUIManager>().DrawPopup<InfoPopup>(PopupMessage{title, text}, false);
}

}  // namespace Quillmoor::Lanefall

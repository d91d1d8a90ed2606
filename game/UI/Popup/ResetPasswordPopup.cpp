/*
 * Sends a password reset request through the player controller and follows its answer while the
 * form is open. Fill subscribes to the success and failure events and Hide drops both; in between,
 * a valid address locks the form and starts the request. Success leads to the sign-in form with a
 * notice, failure unlocks this form for another try.
 */
#include "game/UI/Popup/ResetPasswordPopup.h"

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/Tools/InternalTools.h"
#include "engine/ui/InputField.h"

namespace Quillmoor::Lanefall {

void ResetPasswordPopup::Bind() {
    _playerController = App::Get<IGameplayManager>().GetController<PlayerController>();
    BindForm();
    _emailField = &SubmittingField("InputField_Email", [this] { ResetButtonOnClickHandler(); });
    Parts().OnClick("Button_Reset", [this] { ResetButtonOnClickHandler(); });
    Parts().OnClick("Button_SignIn", [this] { SignInButtonOnClickHandler(); });
}

// The answers matter only to the form that asked: they are followed while it is shown.
void ResetPasswordPopup::Fill() {
    _emailField->SetText("");
    // A successful request leaves the form locked, so each showing unlocks it first.
    SetFormInteractable(true);
    _resetSuccess = _playerController->ResetPasswordSuccessEvent().Subscribe([this] { ResetPasswordSuccessEventHandler(); });
    _resetFailed = _playerController->ResetPasswordFailedEvent().Subscribe(
        [this](const std::string& error) { ResetPasswordFailedEventHandler(error); });
}

void ResetPasswordPopup::Hide() {
    // Dropped so that a late answer cannot open a notice or the sign-in form after the player has
    // left.
    _resetSuccess.Reset();
    _resetFailed.Reset();
    AccountFormPopup::Hide();
}

void ResetPasswordPopup::ResetButtonOnClickHandler() {
    App::SoundClick();
    const std::string& email = _emailField->text();
    if (!Helpers::InternalTools::IsEmailValid(email)) return;
    // Locked before the request starts, since locking afterwards could undo the unlock of a
    // failure reported during the call.
    SetFormInteractable(false);
    _playerController->ResetPassword(email);
}

void ResetPasswordPopup::SignInButtonOnClickHandler() {
    App::SoundClick();
    auto& ui = App::Get<IUIManager>();
    ui.HidePopup<ResetPasswordPopup>();
    ui.DrawPopup<SignInPopup>();
}

void ResetPasswordPopup::ResetPasswordSuccessEventHandler() {
    auto& ui = App::Get<IUIManager>();
    ui.HidePopup<ResetPasswordPopup>();
    ui.DrawPopup<SignInPopup>();
    ShowInfo(SuccessTitle, SuccessText);
}

void ResetPasswordPopup::ResetPasswordFailedEventHandler(const std::string& error) {
    SetFormInteractable(true);
    ShowInfo(FailureTitle, LocalizationExtension::Localize(FailurePrefix) + Reason(error));
}

}  // namespace Quillmoor::Lanefall

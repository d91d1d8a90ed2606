/*
 * Collects an e-mail, a user name and a password, checks them and asks the player controller for a
 * new account. The answer comes back through the controller's events: success swaps this popup for
 * the sign-in form, while failure unlocks the form and shows the reason. Those events are heard
 * between Fill and Hide, and the form stays locked from the request to its answer.
 */
#include "game/UI/Popup/SignUpPopup.h"

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/Settings/Settings.h"
#include "game/Tools/InternalTools.h"
#include "engine/platform/Application.h"
#include "engine/ui/InputField.h"

namespace Quillmoor::Lanefall {

using Helpers::InternalTools;

void SignUpPopup::Bind() {
    _playerController = App::Get<IGameplayManager>().GetController<PlayerController>();
    BindForm();
    _emailField = &Parts().Get<engine::InputField>("InputField_Email");
    _usernameField = &Parts().Get<engine::InputField>("InputField_Username");
    _passwordField = &SubmittingField("InputField_Password", [this] { SignUpButtonOnClickHandler(); });
    BindPasswordField(*_passwordField, "InputField_Password/Toggle_ShowPassword");
    Parts().OnClick("Button_SignUp", [this] { SignUpButtonOnClickHandler(); });
    Parts().OnClick("Signin/Button_SignIn", [this] { SignInButtonOnClickHandler(); });
    Parts().OnClick("Terms/Button_Terms", [this] { TermsButtonOnClickHandler(); });
}

void SignUpPopup::Fill() {
    _emailField->SetText("");
    _usernameField->SetText("");
    _passwordField->SetText("");
    MaskPassword();
    // Needed because a successful sign-up hides the popup without unlocking the form.
    SetFormInteractable(true);
    // The sign-in form's game-services path is answered through the same controller events.
    // Listening only while shown keeps those answers from swapping popups here.
    _signUpSuccess = _playerController->SignUpSuccessEvent().Subscribe([this] { SignUpSuccessEventHandler(); });
    _signUpFailed = _playerController->SignUpFailedEvent().Subscribe([this](const std::string& error) { SignUpFailedEventHandler(error); });
}

void SignUpPopup::Hide() {
    _signUpSuccess.Reset();
    _signUpFailed.Reset();
    AccountFormPopup::Hide();
}

void SignUpPopup::SignUpButtonOnClickHandler() {
    App::SoundClick();
    const std::string& email = _emailField->text();
    const std::string& username = _usernameField->text();
    const std::string& password = _passwordField->text();
    if (email.empty() || password.empty() || username.empty()) return;
    // The password must pass a validity check here, while the sign-in form only asks that it is
    // not empty. The user name is checked for emptiness alone. Rejected input leaves the form
    // unlocked and gives no message.
    if (!InternalTools::IsPasswordValid(password) || !InternalTools::IsEmailValid(email)) return;
    SetFormInteractable(false);
    _playerController->SignUp(email, username, password);
}

void SignUpPopup::SignInButtonOnClickHandler() {
    App::SoundClick();
    auto& ui = App::Get<IUIManager>();
    ui.HidePopup<SignUpPopup>();
    ui.DrawPopup<SignInPopup>();
}

void SignUpPopup::TermsButtonOnClickHandler() {
    App::SoundClick();
    engine::Application::Current().OpenURL(Settings::Get("termsOfServiceUrl"));
}

void SignUpPopup::SignUpSuccessEventHandler() {
    auto& ui = App::Get<IUIManager>();
    ui.HidePopup<SignUpPopup>();
    ui.DrawPopup<SignInPopup>();
}

void SignUpPopup::SignUpFailedEventHandler(const std::string& error) {
    SetFormInteractable(true);
    ShowInfo(FailureTitle, LocalizationExtension::Localize(FailurePrefix) + Reason(error));
}

}  // namespace Quillmoor::Lanefall

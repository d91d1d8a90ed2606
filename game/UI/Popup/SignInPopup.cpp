/*
 * Turns button presses on the sign-in form into requests to the player controller, and the
 * controller's answers into a closed popup, a message or a further request. A typed login goes out
 * once and its failure is shown. The game-services path authenticates, signs in with the
 * platform's credentials and, if that is refused, signs up and signs in again. One flag,
 * _signWithGooglServices, tells the shared answer handlers which path they serve, so it is set or
 * cleared before a request goes out.
 */
#include "game/UI/Popup/SignInPopup.h"

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/Tools/InternalTools.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace Quillmoor::Lanefall {

using Helpers::InternalTools;

void SignInPopup::Bind() {
    _playerController = App::Get<IGameplayManager>().GetController<PlayerController>();
    BindForm();
    _emailField = &Parts().Get<engine::InputField>("InputField_Email");
    // The field gets the same handler as the login button, so submitting from it goes through the
    // same checks.
    _passwordField = &SubmittingField("InputField_Password", [this] { LoginButtonOnClickHandler(); });
    BindPasswordField(*_passwordField, "InputField_Password/Toggle_ShowPassword");
    _rememberToggle = &Parts().Get<engine::Toggle>("Toggle_Remember");
    Parts().OnClick("Button_Login", [this] { LoginButtonOnClickHandler(); });
    Parts().OnClick("Button_SignWithGoogleServices", [this] { SignWithGoogleServicesButtonOnClickHandler(); });
    Parts().OnClick("Button_SignUp", [this] { SignUpButtonOnClickHandler(); });
    Parts().OnClick("Button_ForgotPassword", [this] { ForgotPasswordButtonOnClickHandler(); });
    Parts().Keep(_playerController->SignInSuccessEvent().Subscribe([this] { SignInSuccessEventHandler(); }));
    Parts().Keep(_playerController->SignInFailedEvent().Subscribe([this](const std::string& error) { SignInFailedEventHandler(error); }));
}

void SignInPopup::Fill() {
    // These subscriptions are held in members, apart from those Bind hands to Parts, so that Hide
    // can drop them and the next Fill can make them anew.
    _signUpSuccess = _playerController->SignUpSuccessEvent().Subscribe([this] { SignUpSuccessEventHandler(); });
    _signUpFailed = _playerController->SignUpFailedEvent().Subscribe([this](const std::string& error) { SignUpFailedEventHandler(error); });
    _emailField->SetText("");
    _passwordField->SetText("");
    MaskPassword();
    // A successful sign-in hides the popup with its form still locked, so each showing has to
    // unlock it.
    SetFormInteractable(true);
}

void SignInPopup::Hide() {
    _signUpSuccess.Reset();
    _signUpFailed.Reset();
    AccountFormPopup::Hide();
}

void SignInPopup::LoginButtonOnClickHandler() {
    App::SoundClick();
    const std::string& email = _emailField->text();
    const std::string& password = _passwordField->text();
    // Bad input ends here without a message and before the form is locked, so the user can go on
    // editing.
    if (email.empty() || password.empty() || !InternalTools::IsEmailValid(email)) return;
    // Cleared so that a refusal of this typed login is shown and does not lead to a sign-up.
    _signWithGooglServices = false;
    SetFormInteractable(false);
    _playerController->SignIn(email, password, _rememberToggle->isOn());
}

void SignInPopup::SignWithGoogleServicesButtonOnClickHandler() {
    App::SoundClick();
    _signWithGooglServices = true;
    _playerController->GameServices().Authenticate([this](bool success) { GameServicesAuthenticated(success); });
}

void SignInPopup::GameServicesAuthenticated(bool success) {
    if (!success) {
        _signWithGooglServices = false;
        ShowInfo(FailureTitle, GameServicesUnavailable);
        return;
    }
    SetFormInteractable(false);
    const auto platform = _playerController->GetGoogleServicesData();
    _playerController->SignIn(platform.email, platform.password, _rememberToggle->isOn());
}

void SignInPopup::SignUpButtonOnClickHandler() {
    App::SoundClick();
    auto& ui = App::Get<IUIManager>();
    ui.HidePopup<SignInPopup>();
    ui.DrawPopup<SignUpPopup>();
}

void SignInPopup::ForgotPasswordButtonOnClickHandler() {
    App::SoundClick();
    auto& ui = App::Get<IUIManager>();
    ui.HidePopup<SignInPopup>();
    ui.DrawPopup<ResetPasswordPopup>();
}

void SignInPopup::SignInSuccessEventHandler() {
    _signWithGooglServices = false;
    App::Get<IUIManager>().HidePopup<SignInPopup>();
}

// With the flag unset, the reason is shown and the form stays unlocked. With it set, the refusal
// leads to a sign-up, and either answer to that clears the flag. One press therefore makes at most
// one sign-up: refused, signed up, signed in again, and a second refusal is shown.
void SignInPopup::SignInFailedEventHandler(const std::string& error) {
    SetFormInteractable(true);
    if (!_signWithGooglServices) {
        ShowInfo(FailureTitle, LocalizationExtension::Localize(FailurePrefix) + Reason(error));
        return;
    }
    // The platform account has no game account yet: make it, then sign in with it.
    SetFormInteractable(false);
    const auto platform = _playerController->GetGoogleServicesData();
    _playerController->SignUp(platform.email, platform.username, platform.password);
}

// Only the sign-ups of the game-services flow are this form's: one made elsewhere while it is up
// is none of its business.
void SignInPopup::SignUpSuccessEventHandler() {
    if (!_signWithGooglServices) return;
    // The account exists now: a failure of this sign-in is reported, not answered by another sign-up.
    _signWithGooglServices = false;
    const auto platform = _playerController->GetGoogleServicesData();
    _playerController->SignIn(platform.email, platform.password, _rememberToggle->isOn());
}

void SignInPopup::SignUpFailedEventHandler(const std::string& error) {
    if (!_signWithGooglServices) return;
    _signWithGooglServices = false;
    // The path ends here, so the form, locked since the request, opens again for another try.
    SetFormInteractable(true);
    ShowInfo(SignUpFailureTitle, LocalizationExtension::Localize(SignUpFailurePrefix) + Reason(error));
}

}  // namespace Quillmoor::Lanefall

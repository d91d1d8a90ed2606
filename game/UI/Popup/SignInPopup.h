// The sign-in form: e-mail and password (with remember), or the platform's game-services account,
// which signs up by itself the first time (the account does not exist yet) and then signs in.
// Sign-in answers are handled for the popup's whole life, so a remembered session refused at
// start-up is reported here too; sign-up answers only while it is shown, and only those of its own
// game-services flow.
#pragma once
#include <string>

#include "game/UI/Popup/AccountFormPopup.h"
#include "engine/core/Event.h"

namespace engine {
class InputField;
class Toggle;
}  // namespace engine

namespace Quillmoor::Lanefall {

class PlayerController;

class SignInPopup : public AccountFormPopup {
public:
    static constexpr const char* FailureTitle = "Sign In Failed";
    static constexpr const char* FailurePrefix = "Failed to sign in due to: ";
    static constexpr const char* SignUpFailureTitle = "Sign Up Failed";
    static constexpr const char* SignUpFailurePrefix = "Failed to sign up due to: ";
    // This build's platform account is the desktop's own (DesktopGameServices).
    static constexpr const char* GameServicesUnavailable =
        "Failed to sign in due to the desktop game services account is not available";

    SignInPopup() : AccountFormPopup("SignInPopup") {}
    void Hide() override;
    // True while the game-services flow runs.
    bool SigningWithGameServices() const { return _signWithGooglServices; }

protected:
    void Bind() override;
    void Fill() override;

private:
    void LoginButtonOnClickHandler();
    void SignWithGoogleServicesButtonOnClickHandler();
    void GameServicesAuthenticated(bool success);
    void SignUpButtonOnClickHandler();
    void ForgotPasswordButtonOnClickHandler();
    void SignInSuccessEventHandler();
    void SignInFailedEventHandler(const std::string& error);
    void SignUpSuccessEventHandler();
    void SignUpFailedEventHandler(const std::string& error);

    PlayerController* _playerController = nullptr;
    engine::InputField* _emailField = nullptr;
    engine::InputField* _passwordField = nullptr;
    engine::Toggle* _rememberToggle = nullptr;
    bool _signWithGooglServices = false;
    engine::Subscription _signUpSuccess;
    engine::Subscription _signUpFailed;
};

}  // namespace Quillmoor::Lanefall

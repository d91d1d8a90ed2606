// The sign-up form: e-mail, user name and password. A new account does not sign in by itself:
// on success the sign-in form comes back for the user to sign in with it.
#pragma once
#include <string>

#include "game/UI/Popup/AccountFormPopup.h"
#include "engine/core/Event.h"

namespace engine {
class InputField;
}

namespace Quillmoor::Lanefall {

class PlayerController;

class SignUpPopup : public AccountFormPopup {
public:
    static constexpr const char* FailureTitle = "Sign Up Failed";
    static constexpr const char* FailurePrefix = "Failed to sign up due to: ";

    SignUpPopup() : AccountFormPopup("SignUpPopup") {}
    void Hide() override;

protected:
    void Bind() override;
    void Fill() override;

private:
    void SignUpButtonOnClickHandler();
    void SignInButtonOnClickHandler();
    void TermsButtonOnClickHandler();
    void SignUpSuccessEventHandler();
    void SignUpFailedEventHandler(const std::string& error);

    PlayerController* _playerController = nullptr;
    engine::InputField* _emailField = nullptr;
    engine::InputField* _usernameField = nullptr;
    engine::InputField* _passwordField = nullptr;
    engine::Subscription _signUpSuccess;
    engine::Subscription _signUpFailed;
};

}  // namespace Quillmoor::Lanefall

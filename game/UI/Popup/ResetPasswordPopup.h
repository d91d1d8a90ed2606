// The password-reset form: the server sends a reset form to the e-mail address, and the sign-in
// form comes back.
#pragma once
#include <string>

#include "game/UI/Popup/AccountFormPopup.h"
#include "engine/core/Event.h"

namespace engine {
class InputField;
}

namespace Quillmoor::Lanefall {

class PlayerController;

class ResetPasswordPopup : public AccountFormPopup {
public:
    static constexpr const char* SuccessTitle = "Reset Password";
    static constexpr const char* SuccessText = "Successfully sent reset password form on email.";
    static constexpr const char* FailureTitle = "Reset Password Failed";
    // Only this part is the key given to Localize; the reason is appended after the lookup.
    static constexpr const char* FailurePrefix = "Failed to reset passowrd due to: ";

    ResetPasswordPopup() : AccountFormPopup("ResetPasswordPopup") {}
    // Ends both event subscriptions before the base class hides the form.
    void Hide() override;

protected:
    void Bind() override;
    void Fill() override;

private:
    void ResetButtonOnClickHandler();
    void SignInButtonOnClickHandler();
    void ResetPasswordSuccessEventHandler();
    void ResetPasswordFailedEventHandler(const std::string& error);

    // Bind fetches it, so Bind must run before Fill subscribes to its events.
    PlayerController* _playerController = nullptr;
    engine::InputField* _emailField = nullptr;
    // Both subscriptions live from Fill to Hide. Resetting them only stops the form from hearing
    // the answer; it does not call back a request already sent.
    engine::Subscription _resetSuccess;
    engine::Subscription _resetFailed;
};

}  // namespace Quillmoor::Lanefall

// What the sign-in, sign-up and reset-password popups share: a form under one canvas group on the
// popup's root, locked while its request is pending; a password field whose eye toggle shows or
// masks what was typed; Return in the form's last field doing what its main button does; and the
// back button, which does nothing, because these forms are the only way into the game.
#pragma once
#include <functional>
#include <string>

#include "game/UI/Popup/UIPopup.h"

namespace engine {
class CanvasGroup;
class InputField;
class Toggle;
}  // namespace engine

namespace Quillmoor::Lanefall {

class AccountFormPopup : public UIPopup {
public:
    using UIPopup::UIPopup;
    void OnBackButton() override {}
    // False while the form's request is pending.
    bool FormInteractable() const;

protected:
    // Takes the root's canvas group (added when the template has none).
    void BindForm();
    void SetFormInteractable(bool interactable);
    // The field, with Return in it running `submit`.
    engine::InputField& SubmittingField(const std::string& path, std::function<void()> submit);
    // The password field and the eye toggle inside it: on shows the text, off masks it.
    void BindPasswordField(engine::InputField& field, const std::string& togglePath);
    // Masks the password again and turns its toggle off, as a fresh form has it.
    void MaskPassword();
    // The info popup with a failure's fixed title and text.
    static void ShowInfo(const std::string& title, const std::string& text);
    // What the player reads of a failure: a server's refusal arrives as its whole answer
    // ({"status":false,"data":"wrong e-mail or password"}), and the player reads its reason.
    static std::string Reason(const std::string& failure);

private:
    void ShowPassword(bool visible);

    engine::CanvasGroup* _form = nullptr;
    engine::InputField* _passwordField = nullptr;
    engine::Toggle* _showPasswordToggle = nullptr;
};

}  // namespace Quillmoor::Lanefall

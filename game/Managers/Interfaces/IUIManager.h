// Pages and popups. Popups are addressed by their class (DrawPopup<InfoPopup>(...)); the message is
// whatever the popup defines: nothing, or a PopupMessage (a vector of std::any with fixed positions).
// Every drawn popup is announced on PopupDrawnEvent, whichever screens implement the manager: what
// acts without a person at the screen (the automatic match) answers popups through it.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "game/Core/IService.h"
#include "game/UI/IUIElement.h"
#include "game/UI/IUIPopup.h"
#include "game/UI/Popup/PopupKinds.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class CanvasScaler;
}  // namespace engine

namespace Quillmoor::Lanefall {

using PopupMessage = std::vector<std::any>;

class IUIManager : public IService {
public:
    template <class T> void DrawPopup(std::any message = {}, bool setMainPriority = false) {
        DrawPopup(std::string(ScreenName<T>::value), std::move(message), setMainPriority);
    }
    template <class T> void HidePopup() { HidePopup(std::string(ScreenName<T>::value)); }
    template <class T> bool IsPopupShown() const { return IsPopupShown(std::string(ScreenName<T>::value)); }
    // The popup or page of class T, or null (T must be complete where these are called).
    template <class T> T* GetPopup() const { return dynamic_cast<T*>(FindPopup(ScreenName<T>::value)); }
    template <class T> T* GetPage() const { return dynamic_cast<T*>(FindPage(ScreenName<T>::value)); }
    template <class T> void SetPage(bool hideAll) { SetPage(std::string(ScreenName<T>::value), hideAll); }

    // Shows the popup, then announces it with its message.
    void DrawPopup(const std::string& popup, std::any message, bool setMainPriority) {
        ShowPopup(popup, message, setMainPriority);
        _popupDrawnEvent.Raise(popup, message);
    }
    virtual void HidePopup(const std::string& popup) = 0;
    // Drawn and not hidden since (a popup fading out is no longer shown).
    virtual bool IsPopupShown(const std::string& popup) const = 0;
    // Shows a page ("MainPage", "GamePage"), hiding the others when hideAll.
    virtual void SetPage(const std::string& page, bool hideAll) = 0;
    virtual std::string CurrentPage() const = 0;
    virtual void HideAllPages() {}
    // False right after a popup is drawn, true once the gesture timer has run out.
    virtual bool ReadyToHandleGesture() const = 0;
    // The root object of the page or popup of that class ("SignInPopup"); null when there is none.
    virtual engine::GameObject* ScreenRoot(const std::string& screen) const {
        (void)screen;
        return nullptr;
    }
    // The class names of the shown pages and popups, in draw order (the bottom one first).
    virtual std::vector<std::string> ActiveScreens() const { return {}; }

    // The root object of the interface, and its scaler; null without screens.
    virtual engine::GameObject* Canvas() const { return nullptr; }
    virtual engine::CanvasScaler* CanvasScaler() const { return nullptr; }
    // No device here has a notch or a status bar over the screen.
    bool HasTopBorder() const { return false; }
    // Every screen calls this once its object is built; with no top border it changes nothing.
    void ApplyTopBorderOffsetToUIElement(engine::GameObject* element, bool force) {
        (void)element;
        (void)force;
    }
    // Asks the player to rate the game, once.
    virtual void PromtRateUs() {}

    // The popup's name and the message it was drawn with, after it is shown.
    engine::Event<const std::string&, const std::any&>& PopupDrawnEvent() { return _popupDrawnEvent; }

protected:
    // What DrawPopup shows: the implementation's own screens.
    virtual void ShowPopup(const std::string& popup, std::any message, bool setMainPriority) = 0;
    virtual IUIPopup* FindPopup(const std::string& popup) const {
        (void)popup;
        return nullptr;
    }
    virtual IUIElement* FindPage(const std::string& page) const {
        (void)page;
        return nullptr;
    }

private:
    engine::Event<const std::string&, const std::any&> _popupDrawnEvent;
};

}  // namespace Quillmoor::Lanefall

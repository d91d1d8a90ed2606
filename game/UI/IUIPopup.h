// A popup: a dialog drawn over the page. `Show(data)` takes what the popup defines (usually a
// PopupMessage, a vector of std::any with fixed positions); popups that need data fail on `Show()`.
#pragma once
#include <any>

namespace engine {
class GameObject;
}

namespace Quillmoor::Lanefall {

class IUIPopup {
public:
    virtual ~IUIPopup() = default;
    virtual engine::GameObject* Self() const = 0;
    virtual void Init() = 0;
    virtual void Show() = 0;
    virtual void Show(const std::any& data) = 0;
    virtual void Hide() = 0;
    virtual void Update() = 0;
    virtual void Dispose() = 0;
    // Draws the popup above every other one.
    virtual void SetMainPriority() = 0;
    // After the language changed and the template labels were translated again: the texts the
    // popup set from code are set again in the new language.
    virtual void OnLanguageChanged() {}
    // The back button (Escape) while this popup is the top one: most close; some ignore it or do
    // what their own close button does.
    virtual void OnBackButton() = 0;
    // The class name the popup is known by ("InfoPopup").
    virtual const char* ScreenClass() const = 0;
};

}  // namespace Quillmoor::Lanefall

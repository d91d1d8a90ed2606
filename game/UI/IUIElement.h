// A page: a full-screen layer of the interface, exactly one current at a time. Pages are plain
// objects that own one instantiated scene object, their Self; the UI manager creates each once
// and only shows and hides it afterwards.
#pragma once

namespace engine {
class GameObject;
}

namespace Quillmoor::Lanefall {

class IUIElement {
public:
    virtual ~IUIElement() = default;
    virtual engine::GameObject* Self() const = 0;
    virtual void Init() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Update() = 0;
    virtual void Dispose() = 0;
    // After the language changed and the template labels were translated again: the texts the
    // screen set from code are set again in the new language.
    virtual void OnLanguageChanged() {}
    // The class name the screen is known by ("MainPage").
    virtual const char* ScreenClass() const = 0;
};

}  // namespace Quillmoor::Lanefall

// The base of the controls (Button, Toggle, Slider, InputField): takes pointer events, can be made
// non-interactable (by itself or by a CanvasGroup above it), and tints its target graphic by state:
// disabled, pressed, selected, highlighted (pointer over it), normal, in that priority.
// A non-interactable control still receives (and blocks) the pointer, but does not act on it.
// Template fields: "interactable", "transition" (None | ColorTint), "targetGraphic" (a child
// path; default the Graphic on this object), "colors" { "normalColor", "highlightedColor",
// "pressedColor", "selectedColor", "disabledColor" }.
#pragma once
#include <string>

#include "engine/core/FreshOnCopy.h"
#include "engine/core/Object.h"

namespace engine {

class Graphic;

class Selectable : public Component {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    std::string targetGraphicPath;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable itself, under interactable canvas groups, and active and enabled.
    bool IsInteractable() const;
    Graphic* targetGraphic() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // True while the event system has this object selected.
    bool IsSelected() const;
    // Sets the target graphic's tint for the current state.
    void RefreshTint();

    bool HandlesPointerEvents() const override { return true; }
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Sent by the event system when the selection moves to or away from this object.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    void LoadSelectableFields(const JsonReader& reader);

private:
    bool interactable_ = true;
    // A copy keeps the authored fields; pointer state starts over.
    FreshOnCopy<bool> pointerInside_;
    FreshOnCopy<bool> pointerDown_;
};

}  // namespace engine

/*
 * Tracks the pointer and interactable state of a control and shows it as a tint on the target
 * graphic. The setter and event handlers here change a flag where needed and then call
 * RefreshTint, which works the colour out afresh from the current state, so no handler has to know
 * which tint was there before. LateUpdate repeats this to catch changes that reach the control
 * without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIPath.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::StateOf(gameObject()).interactable;
}

Graphic* Selectable::targetGraphic() const {
    Transform* t = FindRelative(transform(), targetGraphicPath);
    return t ? t->gameObject()->GetComponent<Graphic>() : nullptr;
}

bool Selectable::IsSelected() const {
    // HasCurrent comes first so that the event system is looked up only when there is a current
    // world.
    return World::HasCurrent() && gameObject() && World::Current().Subsystem<EventSystem>().selected() == gameObject();
}

void Selectable::RefreshTint() {
    Graphic* target = targetGraphic();
    if (!target) return;
    if (transition != Transition::ColorTint) {
        // White undoes a state colour left from before the transition was switched to None.
        target->SetTint(Color::White());
        return;
    }
    // The first match wins, so a disabled control stays in its disabled colour even while held.
    // Pressed does not look at pointerInside_, so a held control keeps the pressed colour after
    // the pointer leaves it.
    Color c = colors.normalColor;
    if (!IsInteractable()) c = colors.disabledColor;
    else if (pointerDown_) c = colors.pressedColor;
    else if (IsSelected()) c = colors.selectedColor;
    else if (pointerInside_) c = colors.highlightedColor;
    target->SetTint(c);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    RefreshTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    RefreshTint();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
    // Cleared so that a control disabled while hovered or held does not come back highlighted or
    // pressed.
    pointerInside_ = false;
    pointerDown_ = false;
    RefreshTint();
}

// Canvas groups change without telling their controls, so the tint is re-read once a frame.
void Selectable::LateUpdate() { RefreshTint(); }

// For derived controls to call from their own Load, as Slider does, before they read their own
// fields.
void Selectable::LoadSelectableFields(const JsonReader& r) {
    r.Read("interactable", interactable_);
    static constexpr EnumName<Transition> kTransitions[] = {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}};
    ReadEnum(r, "transition", transition, kTransitions);
    r.Read("targetGraphic", targetGraphicPath);
    if (r.Has("colors")) {
        JsonReader c = r.Child("colors");
        c.Read("normalColor", colors.normalColor);
        c.Read("highlightedColor", colors.highlightedColor);
        c.Read("pressedColor", colors.pressedColor);
        c.Read("selectedColor", colors.selectedColor);
        c.Read("disabledColor", colors.disabledColor);
        c.CheckAllUsed();
    }
}

}  // namespace engine

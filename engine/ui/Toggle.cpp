/*
 * Holds an on/off value, keeps the graphics in step with it and works with an optional
 * ToggleGroup. Clicks and both public setters end in Set, where the group can refuse a switch-off
 * or turn other members off before this toggle's own change is announced. Enabling registers with
 * the group and records it in registeredWith_, so disabling leaves that same group even if group()
 * has changed since.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIPath.h"

namespace engine {

ToggleGroup* Toggle::PathGroup() const {
    if (groupPath.empty()) return nullptr;
    Transform* t = FindRelative(transform(), groupPath);
    return t ? t->gameObject()->GetComponent<ToggleGroup>() : nullptr;
}

// After SetGroup, even with null, the path is no longer consulted.
ToggleGroup* Toggle::group() const { return groupOverridden_ ? group_->Get() : PathGroup(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = registeredWith_->Get()) old->Unregister(this);
    registeredWith_->Reset();
    groupOverridden_ = true;
    group_->Reset(group);
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->Register(this);
        registeredWith_->Reset(group);
    }
}

void Toggle::Set(bool on, bool notify) {
    bool before = isOn_;
    // Stored before the group is asked, because AnyTogglesOn must see the new state. Switching off
    // the only one on finds none on, sets it back to true and returns below without an event.
    isOn_ = on;
    // In a live group without switch-off, the last toggle on cannot be turned off.
    ToggleGroup* g = group();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled() && (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff))) {
        isOn_ = true;
        g->NotifyToggleOn(this, notify);
    }
    if (isOn_ == before) return;
    ShowGraphic();
    if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::ShowGraphic() const {
    if (graphicPath.empty()) return;
    Transform* t = FindRelative(transform(), graphicPath);
    if (!t) return;
    for (auto* g : t->gameObject()->GetComponents<Graphic>()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
    if (ToggleGroup* g = group()) {
        // Register may switch this toggle off if another member is already on.
        g->Register(this);
        registeredWith_->Reset(g);
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = registeredWith_->Get()) g->Unregister(this);
    registeredWith_->Reset();
    Selectable::OnDisable();
}

void Toggle::Load(const JsonReader& r) {
    LoadSelectableFields(r);
    r.Read("isOn", isOn_);
    r.Read("graphic", graphicPath);
    r.Read("group", groupPath);
}

}  // namespace engine

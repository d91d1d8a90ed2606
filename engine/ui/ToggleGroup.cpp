/*
 * Tracks member toggles through Refs and switches the others off when one comes on. Toggle::Set
 * stores its new state before calling NotifyToggleOn; the members switched off here pass through
 * Toggle::Set again, where AnyTogglesOn finds the new one and lets them go off. These loops run
 * over the copy from Toggles(), so changes to toggles_ in a callback don't disturb the iteration.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& ref : toggles_)
        if (Toggle* t = ref.Get()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* t : Toggles())
        if (t != toggle && t->isOn()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Without this the last toggle on would switch itself back on in Toggle::Set.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* toggle) {
    for (auto& ref : toggles_)
        if (ref.Get() == toggle) return;
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return !r; }), toggles_.end());
    // A second toggle that arrives switched on gives way to the one already on.
    if (toggle->isOn() && AnyTogglesOn()) toggle->SetIsOnWithoutNotify(false);
    // Added after the check, so that AnyTogglesOn counted only the other members.
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return !r || r.Get() == toggle; }),
                   toggles_.end());
}

void ToggleGroup::Start() {
    // Members are in order of registration, so the earliest one still present is chosen.
    auto members = Toggles();
    if (!allowSwitchOff && !members.empty() && !AnyTogglesOn()) members.front()->SetIsOn(true);
}

}  // namespace engine

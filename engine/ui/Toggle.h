// An on/off switch: a click flips isOn and raises onValueChanged(isOn). The "graphic" (a checkmark)
// is shown only while on. In a ToggleGroup, turning one on turns the others off, and unless the
// group allows switching off, the toggle that is on stays on when clicked.
// Template fields: those of Selectable, "isOn", "graphic" (child path), "group" (path to the
// ToggleGroup's object, ".." for the parent).
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public ComponentOf<Toggle, Selectable> {
public:
    static constexpr const char* kTypeName = "Toggle";

    Event<bool> onValueChanged;
    std::string graphicPath;
    std::string groupPath;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const;
    // Moves the toggle to another group (nullptr: none); overrides the template's path.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData&) override;
    void OnEnable() override;
    void OnDisable() override;
    void Load(const JsonReader& reader) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic() const;
    ToggleGroup* PathGroup() const;

    bool isOn_ = false;
    // A copy joins its group through its own path.
    FreshOnCopy<Ref<ToggleGroup>> group_;
    FreshOnCopy<bool> groupOverridden_;
    FreshOnCopy<Ref<ToggleGroup>> registeredWith_;
};

}  // namespace engine

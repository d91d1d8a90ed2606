// Keeps at most one of its toggles on. Toggles register while they are enabled.
// Template fields: "allowSwitchOff" (default false: once one is on, one stays on).
#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    static constexpr const char* kTypeName = "ToggleGroup";

    ToggleGroup() = default;
    // A copy starts without members: its toggles register themselves.
    ToggleGroup(const ToggleGroup& other) : ComponentOf<ToggleGroup>(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    // Turns every other member off now that `toggle` is on.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff(bool notify = true);
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);

    // Without switch-off, the first member is turned on when none is.
    void Start() override;
    void Load(const JsonReader& reader) override { reader.Read("allowSwitchOff", allowSwitchOff); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine

// Fades and locks a whole subtree: alpha multiplies every graphic's colour below it; interactable
// false makes the Selectables below ignore input (they still block it); blocksRaycasts false lets
// the pointer pass through the subtree. Nested groups multiply alpha and AND the flags, up to and
// including the first group with ignoreParentGroups. Disabled groups have no effect.
// Template fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
#pragma once
#include "engine/core/Object.h"

namespace engine {

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    static constexpr const char* kTypeName = "CanvasGroup";

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the groups on `object` and above it.
    static State StateOf(const GameObject* object);
    // Folds this group into the state inherited from above.
    State Apply(State inherited) const;

    void Load(const JsonReader& reader) override;
};

}  // namespace engine

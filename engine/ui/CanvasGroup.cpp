/*
 * Folds the alpha and input flags of nested groups into one state. Apply does a single step from
 * parent to child; StateOf repeats it for one object, without a walk of the whole tree.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace engine {

CanvasGroup::State CanvasGroup::Apply(State inherited) const {
    // Ignoring the parents means starting again from alpha 1 with both flags true.
    State s = ignoreParentGroups ? State{} : inherited;
    s.alpha *= Mathf::Clamp01(alpha);
    s.interactable = s.interactable && interactable;
    s.blocksRaycasts = s.blocksRaycasts && blocksRaycasts;
    return s;
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject* object) {
    // Walk up to the first ignoring group, then fold back down so the order matches the draw pass.
    std::vector<const CanvasGroup*> chain;
    for (const GameObject* o = object; o; o = o->parentObject()) {
        bool stop = false;
        auto groups = o->GetComponents<CanvasGroup>();
        // Components are gathered last to first because the chain is folded in reverse, which
        // restores their own order. An ignoring group joins the chain before the climb stops, so
        // its own values still count. Alphas of 0.5 and 0.5 give 0.25.
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
            if (!(*it)->enabled()) continue;
            chain.push_back(*it);
            if ((*it)->ignoreParentGroups) {
                stop = true;
                break;
            }
        }
        if (stop) break;
    }
    State s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = (*it)->Apply(s);
    return s;
}

void CanvasGroup::Load(const JsonReader& r) {
    r.Read("alpha", alpha);
    alpha = Mathf::Clamp01(alpha);
    r.Read("interactable", interactable);
    r.Read("blocksRaycasts", blocksRaycasts);
    r.Read("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine

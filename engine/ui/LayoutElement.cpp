/*
 * Lets a child's own layout wishes be replaced one value at a time, with the values read from
 * template fields.
 */
#include "engine/ui/LayoutElement.h"

namespace engine {

LayoutSizes LayoutElement::Override(LayoutSizes s) const {
    // Zero counts as set: a minWidth of 0 replaces a measured 50, while -1 keeps the 50.
    auto set = [](float& out, float value) {
        if (value >= 0) out = value;
    };
    set(s.min.x, minWidth);
    set(s.min.y, minHeight);
    set(s.preferred.x, preferredWidth);
    set(s.preferred.y, preferredHeight);
    set(s.flexible.x, flexibleWidth);
    set(s.flexible.y, flexibleHeight);
    return s;
}

void LayoutElement::Load(const JsonReader& r) {
    r.Read("minWidth", minWidth);
    r.Read("minHeight", minHeight);
    r.Read("preferredWidth", preferredWidth);
    r.Read("preferredHeight", preferredHeight);
    r.Read("flexibleWidth", flexibleWidth);
    r.Read("flexibleHeight", flexibleHeight);
    r.Read("ignoreLayout", ignoreLayout);
}

}  // namespace engine

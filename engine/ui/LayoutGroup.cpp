/*
 * Holds what the concrete layout groups share: choosing the children that take part, finding where
 * the first one starts, and writing a child's position and size into its rect fields. Place only
 * writes those fields; the layout pass turns them into geometry when it visits the child
 * afterwards.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Json.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const GameObject* o = gameObject();
    if (!o) return out;
    for (auto& child : o->children()) {
        if (!child->activeSelf() || child->IsDestroying()) continue;
        RectTransform* rt = RectTransform::Of(child.get());
        if (!rt) continue;
        const LayoutElement* element = child->GetComponent<LayoutElement>();
        if (element && element->enabled() && element->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform* child, int axis, float position, float size) {
    if (axis == 0) {
        // With both anchors on one point the parent's size drops out, so sizeDelta is the whole
        // size.
        child->anchorMin.x = child->anchorMax.x = 0;
        child->sizeDelta.x = size;
        child->anchoredPosition.x = position + size * child->pivot.x;
    } else {
        // Positions count down from the top edge; the rect's y axis points up.
        child->anchorMin.y = child->anchorMax.y = 1;
        child->sizeDelta.y = size;
        // The pivot sits (1 - pivot.y) of the size below the top edge: position 10, size 20 and
        // pivot 0.5 give -20.
        child->anchoredPosition.y = -position - size * (1 - child->pivot.y);
    }
}

float LayoutGroup::StartOffset(int axis, float required, Vector2 ownSize) const {
    float available = axis == 0 ? ownSize.x : ownSize.y;
    // With 200 available, 120 required and padding 10 + 10 the surplus is 60; a factor of 0.5 then
    // starts the children at 10 + 30 = 40. Children that don't fit make it negative.
    float surplus = available - required - (axis == 0 ? padding.horizontal() : padding.vertical());
    Vector2 factor = AnchorFactors(childAlignment);
    return (axis == 0 ? padding.left : padding.top) + surplus * (axis == 0 ? factor.x : factor.y);
}

void LayoutGroup::LoadGroupFields(const JsonReader& r) {
    if (r.Has("padding")) {
        const Json& p = r.Raw()["padding"];
        bool ok = p.is_array() && p.size() == 4;
        for (size_t i = 0; ok && i < 4; ++i) ok = p[i].is_number();
        if (!ok) r.Fail("padding", "expected [left, right, top, bottom]");
        padding = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
    }
    ReadEnum(r, "childAlignment", childAlignment, kTextAnchorNames);
}

}  // namespace engine

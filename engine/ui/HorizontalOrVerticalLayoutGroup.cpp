/*
 * Measures a line of children and then places them, treating x as axis 0 and y as axis 1 so that
 * one set of code serves both directions. Measure and both arrange passes get child figures from
 * SizeOf, which applies the control and expand flags. Measure adds the figures up along the line
 * and takes the largest across it. Arrange handles the line first and the cross axis second, and
 * no sizes are kept between calls.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/EnumField.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

HorizontalOrVerticalLayoutGroup::ChildSize HorizontalOrVerticalLayoutGroup::SizeOf(RectTransform* child, int axis,
                                                                                  Vector2 ownSize) const {
    Rect local = child->LocalRectIn({0, 0, ownSize.x, ownSize.y});
    ChildSize s{};
    if (!controls(axis)) {
        s.min = s.preferred = axis == 0 ? local.width : local.height;
    } else {
        LayoutSizes sizes = LayoutSystem::SizesOf(child, local);
        s.min = At(sizes.min, axis);
        // Preferred is held at or above min, which the shrinking in ArrangeAlong and the clamp in
        // ArrangeAcross rely on.
        s.preferred = std::max(s.min, At(sizes.preferred, axis));
        s.flexible = At(sizes.flexible, axis);
    }
    // Forcing only raises the weight to 1, so a child with flexible 3 keeps its larger share.
    if (expands(axis)) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Measure(Vector2 ownSize) const {
    auto children = LayoutChildren();
    LayoutSizes out;
    int along = vertical_ ? 1 : 0;
    for (int axis = 0; axis < 2; ++axis) {
        float pad = axis == 0 ? padding.horizontal() : padding.vertical();
        float min = 0, preferred = 0, flexible = 0;
        for (RectTransform* child : children) {
            ChildSize s = SizeOf(child, axis, ownSize);
            if (axis == along) {
                min += s.min;
                preferred += s.preferred;
                flexible += s.flexible;
            } else {
                min = std::max(min, s.min);
                preferred = std::max(preferred, s.preferred);
                flexible = std::max(flexible, s.flexible);
            }
        }
        // An empty group must skip this: size() - 1 is unsigned and would wrap to a huge gap
        // count.
        if (axis == along && !children.empty()) {
            float gaps = spacing * static_cast<float>(children.size() - 1);
            min += gaps;
            preferred += gaps;
        }
        At(out.min, axis) = min + pad;
        At(out.preferred, axis) = preferred + pad;
        At(out.flexible, axis) = flexible;
    }
    return out;
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(int axis, const std::vector<RectTransform*>& children, Vector2 ownSize) const {
    std::vector<ChildSize> sizes;
    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    for (RectTransform* child : children) {
        sizes.push_back(SizeOf(child, axis, ownSize));
        totalMin += sizes.back().min;
        totalPreferred += sizes.back().preferred;
        totalFlexible += sizes.back().flexible;
    }
    float gaps = children.empty() ? 0 : spacing * static_cast<float>(children.size() - 1);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float available = At(ownSize, axis);
    float position = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0;
    float surplus = available - (totalPreferred + gaps + pad);
    // With 300 available, preferred sizes 50 and 100, spacing 10 and no padding, the surplus is
    // 140; two children of flexible 1 get 70 each and become 120 and 170. Only when no child is
    // flexible is there room left to align the whole line.
    if (surplus > 0) {
        if (totalFlexible == 0) position = StartOffset(axis, totalPreferred + gaps, ownSize);
        else perFlexible = surplus / totalFlexible;
    }
    // Short of room, every child shrinks the same fraction of the way from preferred to min.
    float lerp = 0;
    // With mins 20 and 40, preferred 50 and 100, spacing 10 and 100 available, lerp is 30 / 90,
    // giving sizes 30 and 60. Below the total min it stays 0 and the line overflows. Equal totals
    // skip the division; each min then equals its preferred size.
    if (totalPreferred != totalMin)
        lerp = Mathf::Clamp01((available - pad - gaps - totalMin) / (totalPreferred - totalMin));
    float alignment = At(AnchorFactors(childAlignment), axis);
    for (size_t i = 0; i < children.size(); ++i) {
        float size = Mathf::LerpUnclamped(sizes[i].min, sizes[i].preferred, lerp) + sizes[i].flexible * perFlexible;
        if (controls(axis)) {
            Place(children[i], axis, position, size);
        } else {
            Rect local = children[i]->LocalRectIn({0, 0, ownSize.x, ownSize.y});
            float own = axis == 0 ? local.width : local.height;
            Place(children[i], axis, position + (size - own) * alignment, own);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child in a wider
        // slot doesn't pull its neighbours closer.
        position += size + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ArrangeAcross(int axis, const std::vector<RectTransform*>& children, Vector2 ownSize) const {
    float available = At(ownSize, axis) - (axis == 0 ? padding.horizontal() : padding.vertical());
    float alignment = At(AnchorFactors(childAlignment), axis);
    for (RectTransform* child : children) {
        ChildSize s = SizeOf(child, axis, ownSize);
        if (controls(axis)) {
            // The upper bound may not fall below s.min, as std::clamp requires. With 80 available,
            // min 20 and preferred 50, a flexible child gets 80 and an inflexible one 50.
            float size = std::clamp(available, s.min, s.flexible > 0 ? std::max(available, s.min) : s.preferred);
            Place(child, axis, StartOffset(axis, size, ownSize), size);
        } else {
            float start = axis == 0 ? padding.left : padding.top;
            Place(child, axis, start + (available - s.preferred) * alignment, s.preferred);
        }
    }
}

void HorizontalOrVerticalLayoutGroup::Arrange(Vector2 ownSize) const {
    auto children = LayoutChildren();
    int along = vertical_ ? 1 : 0;
    ArrangeAlong(along, children, ownSize);
    ArrangeAcross(1 - along, children, ownSize);
}

// For derived classes to call from their own Load, as HorizontalLayoutGroup does.
void HorizontalOrVerticalLayoutGroup::LoadLineFields(const JsonReader& r) {
    LoadGroupFields(r);
    r.Read("spacing", spacing);
    r.Read("childControlWidth", childControlWidth);
    r.Read("childControlHeight", childControlHeight);
    r.Read("childForceExpandWidth", childForceExpandWidth);
    r.Read("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace engine

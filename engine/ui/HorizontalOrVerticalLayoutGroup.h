// Lines the children up along one axis with `spacing` between them.
// Along the line, each child gets its preferred size, shrunk towards its min size when space is
// short, plus a share of the space left over by its flexible size (childForceExpand counts every
// child as flexible 1). With childControl the child's size is set to that; without it the child
// keeps its own size (which is then also its min and preferred) and sits in its slot by
// childAlignment. Across the line, a controlled child fills the space when flexible (or forced),
// else takes its preferred size; the children sit by childAlignment.
// Without LayoutElements or nested groups, a controlled child's preferred size is 0 (an Image with
// a sprite: the sprite's size; a Text: its measured text), so childControl without
// childForceExpand collapses plain children.
// Template fields: those of LayoutGroup, "spacing", "childControlWidth", "childControlHeight",
// "childForceExpandWidth", "childForceExpandHeight".
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    LayoutSizes Measure(Vector2 ownSize) const override;
    void Arrange(Vector2 ownSize) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    void LoadLineFields(const JsonReader& reader);

private:
    struct ChildSize {
        float min, preferred, flexible;
    };
    ChildSize SizeOf(RectTransform* child, int axis, Vector2 ownSize) const;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    void ArrangeAlong(int axis, const std::vector<RectTransform*>& children, Vector2 ownSize) const;
    void ArrangeAcross(int axis, const std::vector<RectTransform*>& children, Vector2 ownSize) const;

    bool vertical_;
};

}  // namespace engine

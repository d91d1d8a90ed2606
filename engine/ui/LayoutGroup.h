// The base of the layout groups: they size and place their active children (those with a
// RectTransform and no ignoreLayout) inside their own rect less the padding, once per layout pass.
// A placed child is anchored to its parent's top-left corner.
// Template fields (every group): "padding" [left, right, top, bottom], "childAlignment"
// (TextAnchor names: where the children sit when they leave space over).
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIDraw.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    std::vector<RectTransform*> LayoutChildren() const;
    // What the group asks of its own parent, given its current size.
    virtual LayoutSizes Measure(Vector2 ownSize) const = 0;
    // Sizes and places the children inside a rect of `ownSize`.
    virtual void Arrange(Vector2 ownSize) const = 0;

    // Places `child` along `axis` (0 x, 1 y) at `position` from the top-left corner, `size` long.
    static void Place(RectTransform* child, int axis, float position, float size);
    // The first position along `axis` for children that need `required` (without padding).
    float StartOffset(int axis, float required, Vector2 ownSize) const;

protected:
    void LoadGroupFields(const JsonReader& reader);
};

}  // namespace engine

// Overrides the sizes a layout group reads for one child: min, preferred and flexible (a share of
// the space left over) per axis; a negative value leaves that size to the child itself. With
// ignoreLayout the child is placed by its own rect and takes no part in its parent's layout.
// Template fields: "minWidth", "minHeight", "preferredWidth", "preferredHeight", "flexibleWidth",
// "flexibleHeight", "ignoreLayout".
#pragma once
#include "engine/core/Object.h"

namespace engine {

// What an element asks of a layout along both axes (x width, y height).
struct LayoutSizes {
    Vector2 min;
    Vector2 preferred;
    Vector2 flexible;
};

class LayoutElement : public ComponentOf<LayoutElement> {
public:
    static constexpr const char* kTypeName = "LayoutElement";

    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;

    // `sizes` with this element's set values in place of the child's own.
    LayoutSizes Override(LayoutSizes sizes) const;

    void Load(const JsonReader& reader) override;
};

}  // namespace engine

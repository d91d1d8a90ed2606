// Sizes its own rect to what its content asks for, per axis: the min or preferred size of its
// layout group (or LayoutElement, or an Image's sprite). Typical for a scroll view's content under a
// vertical layout group. Applied by the layout pass before the object's children are placed.
// Template fields: "horizontalFit", "verticalFit" (Unconstrained | MinSize | PreferredSize).
#pragma once
#include "engine/core/Object.h"

namespace engine {

class ContentSizeFitter : public ComponentOf<ContentSizeFitter> {
public:
    static constexpr const char* kTypeName = "ContentSizeFitter";
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Load(const JsonReader& reader) override;
};

}  // namespace engine

// Sets the pixels per canvas unit of the root canvas on its object.
//   ConstantPixelSize    scaleFactor as given.
//   ScaleWithScreenSize  from the reference resolution [w, h]: with match m in 0..1 (0 width,
//                        1 height), 2 ^ lerp(log2(screenW / w), log2(screenH / h), m), so the
//                        layout keeps its proportions across screen sizes.
// Template fields: "uiScaleMode", "scaleFactor", "referenceResolution", "matchWidthOrHeight".
#pragma once
#include "engine/core/Object.h"

namespace engine {

class CanvasScaler : public ComponentOf<CanvasScaler> {
public:
    static constexpr const char* kTypeName = "CanvasScaler";
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    float ScaleFactor(Vector2 screenSize) const;

    void Load(const JsonReader& reader) override;
};

}  // namespace engine

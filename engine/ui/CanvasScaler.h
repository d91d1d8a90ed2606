// Sets the pixels per canvas unit of the root canvas on its object.
//   ConstantPixelSize    scaleFactor as given.
//   ScaleWithScreenSize  from the reference resolution [w, h], by screenMatchMode:
//     MatchWidthOrHeight  with match m in 0..1 (0 width, 1 height),
//                         2 ^ lerp(log2(screenW / w), log2(screenH / h), m), so the layout keeps
//                         its proportions across screen sizes;
//     Expand              the smaller of the two ratios: the whole reference rect stays on screen
//                         at any aspect, and the canvas grows along the longer side;
//     Shrink              the larger: the reference rect covers the screen, cropped on one side.
// The factor depends on the screen size alone, so it follows every resize, and the pointer hit
// test (EventSystem) lays the canvas out with the same factor as the painter.
// Template fields: "uiScaleMode", "scaleFactor", "referenceResolution", "screenMatchMode",
// "matchWidthOrHeight".
#pragma once
#include "engine/core/Object.h"

namespace engine {

class CanvasScaler : public ComponentOf<CanvasScaler> {
public:
    static constexpr const char* kTypeName = "CanvasScaler";
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    float ScaleFactor(Vector2 screenSize) const;
    // At the current world's Screen size.
    float CurrentScaleFactor() const;
    // The canvas's size in canvas units on a screen of this size.
    Vector2 CanvasSize(Vector2 screenSize) const;

    void Load(const JsonReader& reader) override;
};

}  // namespace engine

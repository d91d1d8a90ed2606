#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ui/EnumField.h"

namespace engine {

float CanvasScaler::ScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Interpolating the logarithms keeps a 2x-wide, 0.5x-tall screen at scale 1 for match 0.5.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

void CanvasScaler::Load(const JsonReader& r) {
    static constexpr EnumName<ScaleMode> kModes[] = {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                                     {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};
    ReadEnum(r, "uiScaleMode", uiScaleMode, kModes);
    r.Read("scaleFactor", scaleFactor);
    if (scaleFactor <= 0) r.Fail("scaleFactor", "must be positive");
    r.Read("referenceResolution", referenceResolution);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) r.Fail("referenceResolution", "must be positive");
    r.Read("matchWidthOrHeight", matchWidthOrHeight);
    matchWidthOrHeight = Mathf::Clamp01(matchWidthOrHeight);
}

}  // namespace engine

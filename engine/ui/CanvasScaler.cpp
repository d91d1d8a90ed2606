/*
 * Turns a screen size into pixels per canvas unit, and divides the screen by that factor to get
 * the canvas size in units. The factor is derived on each call from the template fields and the
 * given size, with nothing cached, so equal sizes give equal factors. Load checks the fields, yet
 * ScaleFactor still falls back to 1 for sizes and factors that are not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/ui/EnumField.h"

namespace engine {

float CanvasScaler::ScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Zero or negative sizes would reach the divisions and logarithms below; returning 1 avoids
    // that and keeps CanvasSize's divisor above zero.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float byWidth = screen.x / referenceResolution.x;
    float byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    // On 1600x600 with an 800x600 reference the ratios are 2 and 1: Expand gives 1, Shrink gives
    // 2.
    case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Interpolating the logarithms keeps a 2x-wide, 0.5x-tall screen at scale 1 for match 0.5.
    return std::exp2(Mathf::Lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight));
}

float CanvasScaler::CurrentScaleFactor() const {
    const Screen& screen = Screen::Current();
    return ScaleFactor({static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

Vector2 CanvasScaler::CanvasSize(Vector2 screen) const { return screen / ScaleFactor(screen); }

void CanvasScaler::Load(const JsonReader& r) {
    static constexpr EnumName<ScaleMode> kModes[] = {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                                     {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};
    static constexpr EnumName<ScreenMatchMode> kMatchModes[] = {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                                                {"Expand", ScreenMatchMode::Expand},
                                                                {"Shrink", ScreenMatchMode::Shrink}};
    ReadEnum(r, "uiScaleMode", uiScaleMode, kModes);
    r.Read("scaleFactor", scaleFactor);
    if (scaleFactor <= 0) r.Fail("scaleFactor", "must be positive");
    r.Read("referenceResolution", referenceResolution);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) r.Fail("referenceResolution", "must be positive");
    ReadEnum(r, "screenMatchMode", screenMatchMode, kMatchModes);
    r.Read("matchWidthOrHeight", matchWidthOrHeight);
    // An out-of-range match is clamped instead of failing the load: 1.5 becomes 1.
    matchWidthOrHeight = Mathf::Clamp01(matchWidthOrHeight);
}

}  // namespace engine

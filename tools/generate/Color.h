// Colours as straight (not premultiplied) floats in 0..1, written in tables as hex.
#pragma once
#include <algorithm>
#include <cstdint>

namespace generate {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kClear{0, 0, 0, 0};

inline Color Mix(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
// Towards white (amount > 0) or black (amount < 0), keeping alpha.
inline Color Shade(Color c, float amount) {
    Color target = amount > 0 ? kWhite : kBlack;
    return WithAlpha(Mix(c, target, std::min(1.0f, amount > 0 ? amount : -amount)), c.a);
}

}  // namespace generate

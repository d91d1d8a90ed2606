/*
 * Blends shapes and whole layers into a float pixel buffer and converts the result to bytes. Fill
 * turns a shape's signed distance into coverage for each pixel, and Plot blends the paint's colour
 * in by that amount. Since colour is stored already multiplied by alpha, fading and clipping scale
 * all four channels alike, and a colour from outside must be multiplied by alpha before it is
 * mixed in. Rgba8 alone divides alpha back out.
 */
#include "tools/generate/Canvas.h"

#include <algorithm>
#include <cmath>

namespace generate {
namespace {

// Clamping comes first because a value outside 0..1 would wrap when narrowed to a byte. 0.5 gives
// 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Source-over blending with no bounds check. Colour alpha 0.5 at coverage 0.5 gives a = 0.25 and
// keeps 0.75 of what was there, so an opaque pixel stays opaque.
void Canvas::Plot(int x, int y, Color c, float coverage) {
    float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    float a = c.a * coverage;
    float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::Fill(const Shape& shape, Color color, float feather) {
    Fill(
        shape, [color](Vec2) { return color; }, feather);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float feather) {
    // Keeps the division by feather below away from zero.
    feather = std::max(feather, 1e-3f);
    // Coverage ends half a feather outside the outline, hence the growth; the intersection with
    // the frame keeps Plot within the buffer.
    Box area = shape.Bounds().Grown(feather / 2 + 1).Intersect(Frame());
    if (area.Empty()) return;
    int x0 = static_cast<int>(std::floor(area.x0)), x1 = static_cast<int>(std::ceil(area.x1));
    int y0 = static_cast<int>(std::floor(area.y0)), y1 = static_cast<int>(std::ceil(area.y1));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 centre{x + 0.5f, y + 0.5f};
            // Distance is negative inside the shape. With feather 4, a distance of 2 gives 0, the
            // outline itself 0.5, and -2 gives 1.
            float coverage = std::clamp(0.5f - shape.Distance(centre) / feather, 0.0f, 1.0f);
            if (coverage > 0) Plot(x, y, paint(centre), coverage);
        }
    }
}

// The loop limits clip the layer, so it may hang over any side: with ox = -10, drawing starts at
// the layer's column 10.
void Canvas::Draw(const Canvas& layer, int ox, int oy, Color tint) {
    for (int y = std::max(0, oy); y < std::min(height_, oy + layer.height_); ++y) {
        for (int x = std::max(0, ox); x < std::min(width_, ox + layer.width_); ++x) {
            const float* s = &layer.pixels_[(static_cast<size_t>(y - oy) * layer.width_ + (x - ox)) * 4];
            float* d = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            float a = s[3] * tint.a;
            float keep = 1.0f - a;
            d[0] = s[0] * tint.r * tint.a + d[0] * keep;
            d[1] = s[1] * tint.g * tint.a + d[1] * keep;
            d[2] = s[2] * tint.b * tint.a + d[2] * keep;
            d[3] = a + d[3] * keep;
        }
    }
}

// The target is scaled by the pixel's own alpha, so transparent pixels stay empty. The alpha of
// `color` is ignored.
void Canvas::Tint(Color color, float amount) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        float a = pixels_[i + 3];
        pixels_[i + 0] += (color.r * a - pixels_[i + 0]) * amount;
        pixels_[i + 1] += (color.g * a - pixels_[i + 1]) * amount;
        pixels_[i + 2] += (color.b * a - pixels_[i + 2]) * amount;
    }
}

void Canvas::Fade(float opacity) {
    for (float& v : pixels_) v *= opacity;
}

// Visits the whole canvas, not just the shape's bounds, because everything outside must be
// cleared.
void Canvas::ClipTo(const Shape& shape) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float coverage = std::clamp(0.5f - shape.Distance({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
            float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            for (int k = 0; k < 4; ++k) p[k] *= coverage;
        }
    }
}

Box Canvas::InkBounds() const {
    // Starts inside out, so the first visible pixel sets all four sides. A lone pixel at (3, 5)
    // gives 3, 5, 4, 6.
    Box ink{static_cast<float>(width_), static_cast<float>(height_), 0, 0};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (pixels_[(static_cast<size_t>(y) * width_ + x) * 4 + 3] >= 1.0f / 255)
                ink = ink.Union({static_cast<float>(x), static_cast<float>(y), x + 1.0f, y + 1.0f});
    return ink.Empty() ? Box{} : ink;
}

std::vector<std::uint8_t> Canvas::Rgba8() const {
    std::vector<std::uint8_t> out(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        std::uint8_t alpha = ToByte(pixels_[i + 3]);
        // Leaves the zeros from the constructor in place and avoids dividing by zero alpha.
        if (alpha == 0) continue;
        float a = pixels_[i + 3];
        out[i + 0] = ToByte(pixels_[i + 0] / a);
        out[i + 1] = ToByte(pixels_[i + 1] / a);
        out[i + 2] = ToByte(pixels_[i + 2] / a);
        out[i + 3] = alpha;
    }
    return out;
}

}  // namespace generate

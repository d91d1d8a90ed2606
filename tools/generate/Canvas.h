// An RGBA image being drawn: shapes filled with colours or gradients, other canvases composited on
// top, then read out as 8-bit straight RGBA for the PNG writer. Pixels are kept as premultiplied
// floats so that many translucent layers (glows, shadows) blend without banding.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/generate/Color.h"
#include "tools/generate/Shape.h"

namespace generate {

// A colour chosen per pixel centre: gradients and textures.
using Paint = std::function<Color(Vec2)>;

class Canvas {
public:
    Canvas(int width, int height);  // fully transparent

    int Width() const { return width_; }
    int Height() const { return height_; }
    Box Frame() const { return {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }

    // Paints `shape` over the canvas. The edge is blended over `feather` pixels: 1 is a crisp
    // anti-aliased edge, larger values give soft shadows and glows.
    void Fill(const Shape& shape, Color color, float feather = 1.0f);
    void Fill(const Shape& shape, const Paint& paint, float feather = 1.0f);
    // Blends `color` over one pixel with `coverage` in 0..1; the pixel must lie on the canvas.
    void Plot(int x, int y, Color color, float coverage = 1.0f);
    // Composites `layer` with its top-left corner at (x, y), each pixel multiplied by `tint`.
    void Draw(const Canvas& layer, int x, int y, Color tint = kWhite);
    // Moves every pixel's colour toward `color` by `amount`, keeping its alpha (a hit flash).
    void Tint(Color color, float amount);
    // Multiplies alpha by `opacity`.
    void Fade(float opacity);
    // Keeps only what lies inside `shape` (anti-aliased).
    void ClipTo(const Shape& shape);

    // The smallest box holding every pixel with visible alpha; empty when nothing is drawn.
    Box InkBounds() const;
    // Rows top to bottom, 4 bytes a pixel, straight alpha; transparent pixels are all zero.
    std::vector<std::uint8_t> Rgba8() const;

private:
    int width_, height_;
    std::vector<float> pixels_;  // premultiplied r, g, b, a
};

}  // namespace generate

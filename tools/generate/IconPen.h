// Draws icons on a 64-pixel design grid scaled to the canvas, in the house style: a soft drop shadow,
// a dark outline around the whole silhouette, fills lit from above and a gloss on the upper part.
#pragma once
#include <string>

#include "tools/generate/Canvas.h"
#include "tools/generate/Glyphs.h"

namespace generate {

constexpr Color kInk = Hex(0x1C1A2B);

class IconPen {
public:
    // `grid` grid units span the canvas width.
    explicit IconPen(Canvas& canvas, float grid = 64);

    Canvas& Target() { return canvas_; }
    // A shape given in grid units, in the canvas's pixels.
    Shape At(const Shape& shape) const;
    // The shadow and outline of a silhouette (grid units), `width` grid units wide, to fill over.
    void Outline(const Shape& silhouette, float width = 3);
    // `shape` lit from above: `color` a little lighter at its top and darker at its bottom.
    void Fill(const Shape& shape, Color color, float light = 0.22f);
    void Flat(const Shape& shape, Color color);
    // Outline then fill, for a part that stands on its own.
    void Ink(const Shape& shape, Color color, float width = 3);
    // A white highlight fading down over the top `share` of `shape`.
    void Gloss(const Shape& shape, float alpha = 0.4f, float share = 0.5f);
    // A font symbol centred on `centre` (grid units), outlined like the shapes.
    void Glyph(Glyphs& glyphs, const std::string& text, Vec2 centre, float height, Color color, float width = 3);

private:
    Canvas& canvas_;
    Affine grid_;
    float scale_;
};

}  // namespace generate

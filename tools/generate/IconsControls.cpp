// Icons for buttons: close, pause, plus, minus, play, check, eye, info, support and the settings gear.
#include "tools/generate/IconPainters.h"

namespace generate {

void PaintClose(IconPen& pen) {
    // Joined before inking so that the outline runs around the whole cross; inking the strokes one
    // by one would draw the second one's outline across the first.
    Shape cross = Shape::Capsule({16, 16}, {48, 48}, 6).Union(Shape::Capsule({48, 16}, {16, 48}, 6));
    pen.Ink(cross, kIconWhite, 3.5f);
}

void PaintPause(IconPen& pen) {
    Shape bars = Shape::Rect({15, 12, 27, 52}, 4).Union(Shape::Rect({37, 12, 49, 52}, 4));
    pen.Ink(bars, kIconWhite, 3.5f);
}

void PaintPlus(IconPen& pen) {
    Shape plus = Shape::Capsule({32, 12}, {32, 52}, 6.5f).Union(Shape::Capsule({12, 32}, {52, 32}, 6.5f));
    pen.Ink(plus, kIconWhite, 3.5f);
}

void PaintMinus(IconPen& pen) { pen.Ink(Shape::Capsule({12, 32}, {52, 32}, 6.5f), kIconWhite, 3.5f); }

void PaintPlay(IconPen& pen) {
    // Rounded by growing a smaller triangle, and moved right so it looks centred by its weight.
    Shape play = Shape::Polygon({{22, 16}, {22, 48}, {47, 32}}).Grown(4);
    pen.Ink(play, kIconWhite, 3.5f);
}

void PaintCheck(IconPen& pen) {
    Shape tick = Shape::Polyline({{13, 33}, {26, 46}, {51, 18}}, 6);
    pen.Ink(tick, kIconGreen, 3.5f);
    pen.Gloss(tick, 0.35f, 0.5f);
}

void PaintEye(IconPen& pen) {
    // The lens where two circles overlap, with centres 24 units below and above the middle: it
    // spans y 22 to 42 and, by sqrt(34² - 24²), about 24 units to either side.
    Shape eye = Shape::Circle({32, 56}, 34).Intersect(Shape::Circle({32, 8}, 34));
    pen.Ink(eye, kIconWhite, 3);
    pen.Fill(Shape::Circle({32, 32}, 10.5f), kIconBlue);
    pen.Flat(Shape::Circle({32, 32}, 5), kInk);
    pen.Flat(Shape::Circle({35.5f, 28.5f}, 2.6f), kWhite);
}

void PaintInfo(IconPen& pen) {
    Shape disc = Shape::Circle({32, 32}, 26);
    pen.Ink(disc, kIconBlue);
    pen.Gloss(disc, 0.35f, 0.5f);
    pen.Flat(Shape::Circle({32, 18.5f}, 4.5f), kIconWhite);
    pen.Flat(Shape::Rect({27.5f, 26, 36.5f, 47}, 3).Union(Shape::Rect({24, 43, 40, 48}, 2)), kIconWhite);
}

void PaintSupport(IconPen& pen, Glyphs& glyphs) {
    Shape bubble = Shape::Circle({32, 29}, 24).Union(Shape::Polygon({{14, 40}, {26, 50}, {10, 58}}));
    pen.Ink(bubble, kIconGreen);
    pen.Gloss(bubble, 0.35f, 0.5f);
    // Centred on the bubble's circle, not on the union, whose tail would pull the symbol down and
    // to the left.
    pen.Glyph(glyphs, "?", {32, 29}, 30, kIconWhite, 2.5f);
}

void PaintSettings(IconPen& pen) {
    // The teeth start at y 5 and run down to y 20, well inside the hub's edge at y 14, so they
    // join it without a gap at each 45 degree turn.
    Shape gear = Shape::Circle({32, 32}, 18);
    for (int i = 0; i < 8; ++i)
        gear = gear.Union(Shape::Rect({27, 5, 37, 20}, 2.5f).Transformed(Affine::Rotate(45.0f * i, {32, 32})));
    // Cut before inking so that the outline follows the hole too.
    gear = gear.Minus(Shape::Circle({32, 32}, 8));
    pen.Ink(gear, kMetal, 3);
    pen.Flat(Shape::Circle({32, 32}, 13).Border(2.5f), Shade(kMetal, -0.25f));
    pen.Gloss(gear, 0.4f, 0.5f);
}

}  // namespace generate

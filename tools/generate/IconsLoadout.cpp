// Icons of the player info screen: the shield of the defense figure and the pencil of the avatar
// change.
#include "tools/generate/IconPainters.h"

namespace generate {

void PaintLoadoutShield(IconPen& pen) {
    // A heater shield: flat top, sides that curve in to a point.
    Shape shield = Shape::Polygon({{10, 8}, {54, 8}, {54, 30}, {50, 42}, {42, 51}, {32, 58}, {22, 51}, {14, 42}, {10, 30}});
    Shape band = Shape::Rect({29, 8, 35, 58}).Intersect(shield);
    pen.Outline(shield);
    pen.Fill(shield, kIconBlue);
    pen.Fill(band, kGold);
    pen.Flat(shield.Border(3.5f), kMetal);
    pen.Gloss(shield, 0.35f, 0.5f);
}

void PaintLoadoutPencil(IconPen& pen) {
    // A pencil lying from the lower left to the upper right, its point at the lower left.
    Shape body = Shape::Polygon({{18, 38}, {44, 12}, {52, 20}, {26, 46}});
    Shape eraser = Shape::Polygon({{44, 12}, {49, 7}, {57, 15}, {52, 20}});
    Shape tip = Shape::Polygon({{18, 38}, {26, 46}, {9, 55}});
    Shape lead = Shape::Polygon({{12.5f, 49}, {15, 51.5f}, {9, 55}});
    pen.Outline(body.Union(eraser).Union(tip));
    pen.Fill(body, kGold);
    pen.Fill(eraser, Hex(0xE98AA0));
    pen.Fill(tip, Hex(0xF1D3A8));
    pen.Flat(lead, kInk);
    pen.Gloss(body, 0.35f, 0.45f);
}

}  // namespace generate

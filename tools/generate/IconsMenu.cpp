// Icons for the menu's places: mail, the wheel, missions, friends, the battle modes, lines, language
// and leaving.
#include <cmath>

#include "tools/generate/IconPainters.h"

namespace generate {

void PaintMail(IconPen& pen) {
    Shape body = Shape::Rect({7, 15, 57, 51}, 5);
    pen.Ink(body, kIconWhite);
    pen.Flat(Shape::Polyline({{9, 48}, {26, 32}}, 1.5f).Union(Shape::Polyline({{55, 48}, {38, 32}}, 1.5f)),
             Shade(kIconWhite, -0.3f));
    Shape flap = Shape::Polygon({{9, 17}, {55, 17}, {32, 37}});
    // A dark edge for the flap made with Flat, since Outline would add a shadow inside the
    // envelope. Growing by 2 takes the upper corners just to the body's edges at x 7 and 57 and y
    // 15.
    pen.Flat(flap.Grown(2), kInk);
    pen.Fill(flap, Shade(kIconWhite, -0.08f));
    // The seal spans y 29 to 39 and so covers the flap's tip at y 37.
    pen.Ink(Shape::Circle({32, 34}, 5), kIconRed, 2);
}

void PaintWheel(IconPen& pen) {
    const Vec2 c{32, 34};
    Shape rim = Shape::Circle(c, 26);
    // The pointer shares the rim's outline here but is filled last, on top of the wheel. The wheel
    // sits 2 units below the grid's middle to make room for it.
    pen.Outline(rim.Union(Shape::Polygon({{26, 2}, {38, 2}, {32, 14}})));
    const Color segments[] = {kIconRed, kGold, kIconBlue, kIconGreen};
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * i;
        // The outer corners lie 30 and 32 units out, which keeps the straight edges well beyond
        // radius 23, so the intersection below gives the slice a round end.
        Shape slice = Shape::Polygon({c, c + Vec2::FromAngle(a) * 30, c + Vec2::FromAngle(a + 22.5f) * 32,
                                      c + Vec2::FromAngle(a + 45) * 30});
        // Eight slices over four colours give opposite slices the same colour, and the last never
        // matches the first beside it.
        pen.Flat(slice.Intersect(Shape::Circle(c, 23)), segments[i % 4]);
    }
    pen.Flat(Shape::Circle(c, 26).Border(3.5f), kWood);
    pen.Gloss(rim, 0.3f, 0.5f);
    pen.Ink(Shape::Circle(c, 5), kGold, 2);
    pen.Fill(Shape::Polygon({{27, 4}, {37, 4}, {32, 13}}), kIconWhite);
}

void PaintMissions(IconPen& pen) {
    Shape sheet = Shape::Rect({14, 12, 50, 52}, 2);
    Shape rolls = Shape::Capsule({10, 12}, {54, 12}, 5).Union(Shape::Capsule({10, 52}, {54, 52}, 5));
    pen.Outline(sheet.Union(rolls));
    pen.Fill(sheet, Hex(0xF1DDAF), 0.1f);
    for (float y : {23.0f, 31.0f, 39.0f}) pen.Flat(Shape::Capsule({21, y}, {43, y}, 1.6f), Shade(kWood, -0.1f));
    // The rolls come after the sheet and hide its top and bottom edges.
    pen.Fill(rolls, Hex(0xD9B877));
    pen.Flat(Shape::Circle({10, 12}, 2).Union(Shape::Circle({54, 12}, 2)), Shade(kWood, -0.2f));
    pen.Flat(Shape::Circle({10, 52}, 2).Union(Shape::Circle({54, 52}, 2)), Shade(kWood, -0.2f));
}

void PaintSocial(IconPen& pen) {
    auto person = [&pen](Vec2 at, float k, Color color) {
        Shape head = Shape::Circle(at, 8.5f * k);
        // Shoulders are an ellipse cut flat just below its middle. For the front figure the
        // ellipse is centred at y 50 and cut at y 51, leaving a dome with a straight base.
        Shape body = Shape::Ellipse(at + Vec2{0, 23 * k}, {15 * k, 13 * k})
                         .Intersect(Shape::Rect({0, 0, 64, at.y + 24 * k}));
        pen.Outline(head.Union(body));
        pen.Fill(body, color);
        pen.Fill(head, Hex(0xF3C9A2));
        pen.Gloss(head, 0.3f, 0.5f);
    };
    // The smaller figure goes first so that the front one's outline cuts it off cleanly.
    person({41, 20}, 0.9f, kIconBlue);
    person({24, 27}, 1.0f, kIconGreen);
}

void PaintSwords(IconPen& pen) {
    auto sword = [&pen](float turn) {
        // The parts are laid out for an upright sword and share one turn about the grid's centre,
        // which keeps them assembled. Lighting is applied after the turn, so it still comes from
        // above.
        Affine t = Affine::Rotate(turn, {32, 32});
        Shape blade = Shape::Polygon({{29, 46}, {29, 12}, {32, 5}, {35, 12}, {35, 46}}).Transformed(t);
        Shape guard = Shape::Rect({21, 44, 43, 49}, 2).Transformed(t);
        Shape grip = Shape::Rect({29.5f, 48, 34.5f, 58}, 1.5f).Transformed(t);
        Shape pommel = Shape::Circle({32, 59}, 3.5f).Transformed(t);
        pen.Outline(blade.Union(guard).Union(grip).Union(pommel));
        pen.Fill(blade, Hex(0xDDE3EC));
        pen.Flat(Shape::Rect({31.3f, 10, 32.7f, 44}).Transformed(t), kWhite);
        pen.Fill(grip, kWood);
        pen.Fill(guard.Union(pommel), kGold);
    };
    sword(-42);
    sword(42);
}

void PaintTarget(IconPen& pen) {
    // Off centre to the lower left, leaving the upper right corner to the arrow.
    const Vec2 c{30, 34};
    pen.Ink(Shape::Circle(c, 25), kIconRed);
    pen.Flat(Shape::Circle(c, 18.5f), kIconWhite);
    pen.Fill(Shape::Circle(c, 12.5f), kIconRed);
    pen.Flat(Shape::Circle(c, 6.5f), kIconWhite);
    pen.Gloss(Shape::Circle(c, 25), 0.25f, 0.5f);
    // An arrow in the bull's-eye.
    Shape shaft = Shape::Capsule(c, {54, 10}, 1.8f);
    Shape fletch = Shape::Polygon({{48, 10}, {53, 3}, {61, 5}, {60, 11}, {54, 16}});
    pen.Outline(shaft.Union(fletch), 2);
    pen.Fill(shaft, kWood);
    pen.Fill(fletch, kGold);
}

// The battle map in small: three lanes bowing apart between the two temples.
void PaintLines(IconPen& pen) {
    Shape field = Shape::Rect({5, 8, 59, 56}, 9);
    pen.Ink(field, Hex(0x5FA640));
    pen.Gloss(field, 0.25f, 0.45f);
    for (float bow : {-1.0f, 0.0f, 1.0f}) {
        std::vector<Vec2> lane;
        for (int i = 0; i <= 12; ++i) {
            float t = i / 12.0f;
            // The sine is 0 at both ends, so the three lanes meet at y 32; halfway along, the
            // outer two reach y 15 and 49.
            lane.push_back({14 + 36 * t, 32 + bow * 17 * std::sin(kPi * t)});
        }
        pen.Flat(Shape::Polyline(lane, 3.6f), Hex(0xE8CC98));
    }
    // The temples follow the lanes to cover their joined ends at x 14 and 50.
    pen.Ink(Shape::Circle({13, 32}, 5.5f), kIconBlue, 2);
    pen.Ink(Shape::Circle({51, 32}, 5.5f), kIconRed, 2);
}

void PaintGlobe(IconPen& pen) {
    Shape globe = Shape::Circle({32, 32}, 26);
    pen.Ink(globe, Hex(0x4AA8E8));
    // One meridian ellipse, a straight cross, and an ellipse of which only the parts above y 23
    // and below y 41 are kept as parallels.
    Shape lines = Shape::Ellipse({32, 32}, {11, 25.5f}).Border(2.2f)
                      .Union(Shape::Rect({30.9f, 6, 33.1f, 58}))
                      .Union(Shape::Rect({6, 30.9f, 58, 33.1f}))
                      .Union(Shape::Ellipse({32, 32}, {25.5f, 13}).Border(2.2f).Intersect(Shape::Rect({0, 0, 64, 23})))
                      .Union(Shape::Ellipse({32, 32}, {25.5f, 13}).Border(2.2f).Intersect(Shape::Rect({0, 41, 64, 64})));
    // Filled as one union so that the translucent white does not build up where lines cross; the
    // intersection trims them to the disc.
    pen.Flat(lines.Intersect(globe), WithAlpha(kIconWhite, 0.9f));
    pen.Gloss(globe, 0.35f, 0.5f);
}

void PaintLogout(IconPen& pen) {
    Shape frame = Shape::Rect({8, 8, 36, 56}, 3);
    pen.Ink(frame, Shade(kWood, -0.3f));
    // The free edge at x 30 is 4 units lower than the hinge side, so the door seems to swing open.
    Shape door = Shape::Polygon({{12, 12}, {30, 16}, {30, 56}, {12, 52}});
    pen.Fill(door, kWood);
    pen.Flat(Shape::Circle({26, 36}, 2), kGold);
    Shape arrow = Shape::Capsule({30, 32}, {46, 32}, 5).Union(Shape::Polygon({{42, 20}, {59, 32}, {42, 44}}).Grown(1));
    // Inked after the door, so the arrow starts over its edge and appears to leave through it.
    pen.Ink(arrow, kIconRed, 3);
    pen.Gloss(arrow, 0.3f, 0.5f);
}

}  // namespace generate

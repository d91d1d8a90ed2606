// Icons for settings and states: music, sound, bell, vibration, clock, skull, hourglass, no connection,
// maintenance and updates.
#include "tools/generate/IconPainters.h"

namespace generate {

void PaintMusic(IconPen& pen) {
    Shape heads = Shape::Ellipse({19, 48}, {8.5f, 7}).Union(Shape::Ellipse({45, 42}, {8.5f, 7}));
    Shape stems = Shape::Rect({24, 14, 29, 48}).Union(Shape::Rect({50, 8, 55, 42}));
    Shape beam = Shape::Polygon({{24, 12}, {55, 5}, {55, 15}, {24, 22}});
    // Heads, stems and beam overlap and are inked as one shape, so no outline runs between them.
    Shape note = heads.Union(stems).Union(beam);
    pen.Ink(note, Hex(0x7FD0F5));
    pen.Gloss(note, 0.3f, 0.5f);
}

void PaintSound(IconPen& pen) {
    Shape speaker = Shape::Rect({7, 23, 19, 41}, 2).Union(Shape::Polygon({{16, 23}, {33, 10}, {33, 54}, {16, 41}}));
    // 90 degrees points right here, so both arcs open 40 degrees to either side of it, centred on
    // the middle of the speaker's front edge.
    Shape waves = Shape::Arc({33, 32}, 10, 50, 130, 4.5f).Union(Shape::Arc({33, 32}, 20, 50, 130, 4.5f));
    pen.Outline(speaker.Union(waves));
    pen.Fill(speaker, kIconWhite);
    pen.Fill(waves, kIconWhite);
}

void PaintBell(IconPen& pen) {
    Shape dome = Shape::Circle({32, 24}, 15).Union(Shape::Polygon({{17, 24}, {47, 24}, {52, 46}, {12, 46}}));
    Shape rim = Shape::Rect({8, 43, 56, 50}, 3.5f);
    Shape knob = Shape::Circle({32, 8}, 4);
    Shape clapper = Shape::Circle({32, 53}, 5.5f);
    pen.Outline(dome.Union(rim).Union(knob).Union(clapper));
    // The clapper and knob are filled before the dome and rim, which cover the ends that reach
    // into the bell.
    pen.Fill(clapper, Shade(kGold, -0.2f));
    pen.Fill(knob, Shade(kGold, -0.1f));
    pen.Fill(dome, kGold);
    pen.Gloss(dome, 0.4f, 0.5f);
    // Last, hiding the dome's lower edge at y 46 and the top of the clapper.
    pen.Fill(rim, Shade(kGold, -0.12f));
}

void PaintVibration(IconPen& pen) {
    Shape phone = Shape::Rect({21, 8, 43, 56}, 5);
    // The left arcs are the right ones turned by 180 degrees, 55 to 125 becoming 235 to 305;
    // change them in pairs to keep the icon symmetric.
    Shape waves = Shape::Arc({32, 32}, 18, 55, 125, 3.5f)
                      .Union(Shape::Arc({32, 32}, 18, 235, 305, 3.5f))
                      .Union(Shape::Arc({32, 32}, 26, 60, 120, 3.5f))
                      .Union(Shape::Arc({32, 32}, 26, 240, 300, 3.5f));
    pen.Outline(phone.Union(waves));
    pen.Fill(waves, kIconWhite);
    pen.Fill(phone, Hex(0x4A5068));
    pen.Fill(Shape::Rect({24.5f, 13, 39.5f, 47}, 1.5f), Hex(0x7FD0F5), 0.3f);
    pen.Flat(Shape::Circle({32, 51.5f}, 2), kIconWhite);
}

void PaintClock(IconPen& pen) {
    Shape face = Shape::Circle({32, 32}, 26);
    pen.Ink(face, kIconWhite);
    pen.Flat(face.Border(4), kIconBlue);
    // At 30 degrees an hour, steps of 3 mark just the quarters: 0, 90, 180 and 270 degrees.
    for (int i = 0; i < 12; i += 3) pen.Flat(Shape::Circle(Vec2{32, 32} + Vec2::FromAngle(30.0f * i) * 16.5f, 1.8f), kInk);
    // The long hand points straight up and the short one to about four; the red hub drawn next
    // covers their joint.
    pen.Flat(Shape::Capsule({32, 32}, {32, 16}, 2.3f).Union(Shape::Capsule({32, 32}, {43, 37}, 2.3f)), kInk);
    pen.Flat(Shape::Circle({32, 32}, 3), kIconRed);
    pen.Gloss(face, 0.3f, 0.45f);
}

void PaintSkull(IconPen& pen) {
    Shape cranium = Shape::Ellipse({32, 27}, {22, 20});
    Shape jaw = Shape::Rect({20, 38, 44, 55}, 5);
    pen.Outline(cranium.Union(jaw));
    // Filled as one shape so that a single gradient runs over both; separate fills would show a
    // seam at the jaw.
    pen.Fill(cranium.Union(jaw), kIconWhite, 0.1f);
    pen.Flat(Shape::Ellipse({23, 31}, {6, 6.5f}).Union(Shape::Ellipse({41, 31}, {6, 6.5f})), kInk);
    pen.Flat(Shape::Polygon({{32, 37}, {28.5f, 43}, {35.5f, 43}}), kInk);
    for (float x : {26.5f, 32.0f, 37.5f}) pen.Flat(Shape::Rect({x - 1, 47, x + 1, 55}), Shade(kInk, 0.3f));
    // The cranium spans y 7 to 47, so a share of 0.4 ends the gloss at y 23, just above the eye
    // sockets, which start at y 24.5.
    pen.Gloss(cranium, 0.35f, 0.4f);
}

void PaintHourglass(IconPen& pen) {
    Shape glass = Shape::Polygon({{17, 12}, {47, 12}, {34, 32}, {47, 52}, {17, 52}, {30, 32}}).Grown(1.5f);
    Shape caps = Shape::Rect({11, 5, 53, 12}, 3).Union(Shape::Rect({11, 52, 53, 59}, 3));
    pen.Outline(glass.Union(caps));
    pen.Fill(glass, Hex(0xCFEAF7), 0.1f);
    pen.Flat(Shape::Polygon({{23, 19}, {41, 19}, {32, 31}}), Hex(0xF2B94B));
    pen.Flat(Shape::Polygon({{32, 38}, {45, 52}, {19, 52}}), Hex(0xF2B94B));
    // The falling sand runs from y 30 to 44 and so overlaps both the upper sand's tip at y 31 and
    // the heap's peak at y 38.
    pen.Flat(Shape::Rect({31.2f, 30, 32.8f, 44}), Hex(0xF2B94B));
    // Last, so the caps cover the ends of the glass, which Grown pushes past y 12 and 52.
    pen.Fill(caps, kWood);
}

void PaintWifi(IconPen& pen) {
    const Vec2 c{32, 51};
    Shape arcs = Shape::Circle(c, 5.5f);
    // The arcs open 48 degrees to either side of straight up. Radii 11 apart and strokes 6.5 wide
    // leave gaps of 4.5, which the 3-unit outlines from both sides fill with solid ink.
    for (float r : {14.0f, 25.0f, 36.0f}) arcs = arcs.Union(Shape::Arc(c, r, 132, 228, 6.5f));
    pen.Ink(arcs, kIconWhite);
    // The slash crosses where the arcs are thinnest on the eye, leaving both ends of each arc clear.
    Shape slash = Shape::Capsule({47, 8}, {17, 56}, 3.5f);
    // Inked separately, not joined to the arcs, so that its own outline sets it off from them.
    pen.Ink(slash, kIconRed, 2.5f);
}

void PaintTools(IconPen& pen) {
    Affine left = Affine::Rotate(-45, {32, 32}), right = Affine::Rotate(45, {32, 32});
    // Hammer: a wooden handle under a steel head.
    Shape handle = Shape::Rect({29, 18, 35, 60}, 2.5f).Transformed(right);
    // Like the handle, laid out upright and then turned about the grid's centre, so the two stay
    // joined.
    Shape head = Shape::Rect({18, 6, 46, 18}, 2.5f).Transformed(right);
    pen.Outline(handle.Union(head));
    pen.Fill(handle, kWood);
    pen.Fill(head, kMetal);
    // Wrench: a shaft with an open jaw.
    Shape wrench = Shape::Rect({28.5f, 16, 35.5f, 56}, 3.5f).Union(Shape::Circle({32, 14}, 10))
                       .Minus(Shape::Rect({28, 0, 36, 13}, 1.5f)).Transformed(left);
    pen.Ink(wrench, Hex(0xDDE3EC));
    pen.Gloss(wrench, 0.3f, 0.4f);
}

void PaintUpdate(IconPen& pen) {
    Shape tray = Shape::Polyline({{10, 40}, {10, 54}, {54, 54}, {54, 40}}, 4);
    pen.Ink(tray, kIconWhite);
    // The shaft runs down to y 30, past the top of the arrowhead at y 27, so the two join without
    // a gap.
    Shape arrow = Shape::Rect({26, 6, 38, 30}, 2).Union(Shape::Polygon({{14, 27}, {50, 27}, {32, 46}}).Grown(1));
    pen.Ink(arrow, kIconGreen);
    pen.Gloss(arrow, 0.35f, 0.45f);
}

}  // namespace generate

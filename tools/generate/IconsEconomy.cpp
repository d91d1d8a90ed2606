// Icons for currencies and rewards: coins, gems, energy, trophies, stars, crowns and the lock.
#include "tools/generate/IconPainters.h"

namespace generate {
namespace {

// The ring, star and lip scale with the radius, but the outline keeps its default grid width, so
// small coins look bolder. At radius 25 the star's points reach 11.5 units and its notches 5.
void Coin(IconPen& pen, Vec2 centre, float radius) {
    Shape face = Shape::Circle(centre, radius);
    pen.Ink(face, kGold);
    pen.Flat(Shape::Circle(centre, radius * 0.76f).Border(radius * 0.1f), Shade(kGold, -0.3f));
    // The mark is pressed in: a light lip below a darker star.
    Shape mark = Shape::Polygon(StarPoints(centre, 5, radius * 0.46f, radius * 0.2f));
    // Drawn before the darker star, which covers all but a thin edge along the bottom.
    pen.Flat(mark.Transformed(Affine::Translate({0, radius * 0.06f})), Shade(kGold, 0.55f));
    pen.Flat(mark, Shade(kGold, -0.22f));
    pen.Gloss(face, 0.45f, 0.45f);
}

// A brilliant-cut gem under `place`: the crown's three facets catch the light, the pavilion darkens.
void Gem(IconPen& pen, const Affine& place, Color color) {
    // Places the points within the grid before the pen grows or scales them, so a shrunken gem
    // keeps the full outline width.
    auto at = [&place](std::vector<Vec2> points) { return Shape::Polygon(std::move(points)).Transformed(place); };
    // The six facets below tile this silhouette exactly, meeting along y 24 at x 12, 27, 37 and 52
    // and at the bottom point. A corner moved in one has to move in its neighbours, or ink shows
    // through the gap.
    pen.Outline(at({{12, 24}, {22, 11}, {42, 11}, {52, 24}, {32, 55}}));
    pen.Flat(at({{12, 24}, {22, 11}, {27, 24}}), Shade(color, 0.3f));
    pen.Flat(at({{22, 11}, {42, 11}, {37, 24}, {27, 24}}), Shade(color, 0.55f));
    pen.Flat(at({{42, 11}, {52, 24}, {37, 24}}), Shade(color, 0.15f));
    pen.Flat(at({{12, 24}, {27, 24}, {32, 55}}), color);
    pen.Flat(at({{27, 24}, {37, 24}, {32, 55}}), Shade(color, -0.18f));
    pen.Flat(at({{37, 24}, {52, 24}, {32, 55}}), Shade(color, -0.35f));
    pen.Flat(Shape::Polygon(StarPoints({22, 17}, 4, 5, 1.2f)).Transformed(place), WithAlpha(kWhite, 0.95f));
}

}  // namespace

void PaintCoin(IconPen& pen) { Coin(pen, {32, 32}, 25); }

void PaintGem(IconPen& pen) { Gem(pen, Affine::Translate({0, 0}), kIconViolet); }

void PaintEnergy(IconPen& pen) {
    Shape bolt = Shape::Polygon({{39, 4}, {13, 36}, {29, 36}, {23, 60}, {51, 25}, {34, 25}, {43, 4}});
    pen.Ink(bolt, Hex(0xFFD23F), 3.5f);
    pen.Gloss(bolt, 0.5f, 0.45f);
}

void PaintTrophy(IconPen& pen) {
    // The lower half of an ellipse hangs from the rectangle's bottom edge. Both are 32 units wide
    // at y 22, so the sides run on without a step.
    Shape bowl = Shape::Rect({16, 8, 48, 22}).Union(
        Shape::Ellipse({32, 22}, {16, 17}).Intersect(Shape::Rect({0, 22, 64, 40})));
    Shape handles = Shape::Circle({15, 20}, 8).Border(3.5f).Union(Shape::Circle({49, 20}, 8).Border(3.5f));
    Shape stem = Shape::Rect({28, 36, 36, 47});
    Shape base = Shape::Rect({18, 46, 46, 57}, 3);
    pen.Outline(bowl.Union(handles).Union(stem).Union(base));
    // Handles and stem go before the bowl, which then hides their inner ends.
    pen.Fill(handles, Shade(kGold, -0.1f));
    pen.Fill(stem, Shade(kGold, -0.15f));
    pen.Fill(base, kWood);
    pen.Flat(Shape::Rect({24, 49, 40, 53}, 1.5f), kGold);
    pen.Fill(bowl, kGold);
    pen.Flat(Shape::Polygon(StarPoints({32, 23}, 5, 8, 3.6f)), Shade(kGold, 0.6f));
    pen.Gloss(bowl, 0.4f, 0.4f);
}

void PaintStar(IconPen& pen) {
    // Centred at y 34 because a five-pointed star reaches less far down than up: 28 units above
    // but about 22.7 below, so it spans roughly y 6 to 56.7.
    Shape star = Shape::Polygon(StarPoints({32, 34}, 5, 28, 13));
    pen.Ink(star, kGold, 3.5f);
    pen.Flat(Shape::Polygon(StarPoints({32, 34}, 5, 17, 8)), Shade(kGold, 0.3f));
    pen.Gloss(star, 0.4f, 0.45f);
}

void PaintCrown(IconPen& pen) {
    Shape points = Shape::Polygon({{8, 46}, {9, 19}, {21, 33}, {32, 14}, {43, 33}, {55, 19}, {56, 46}});
    Shape band = Shape::Rect({8, 43, 56, 55}, 3);
    Shape tips = Shape::Circle({9, 17}, 4.5f).Union(Shape::Circle({32, 11}, 5)).Union(Shape::Circle({55, 17}, 4.5f));
    pen.Outline(points.Union(band).Union(tips));
    pen.Fill(points, kGold);
    pen.Gloss(points, 0.35f, 0.6f);
    // Painted after the points so that it covers their lower edge between y 43 and 46.
    pen.Fill(band, Shade(kGold, -0.12f));
    pen.Fill(tips, Shade(kGold, 0.2f));
    for (float x : {20.0f, 32.0f, 44.0f}) {
        // The exact comparison holds because x takes its values from the literals in the loop.
        pen.Fill(Shape::Circle({x, 49}, 3.4f), x == 32 ? kIconRed : kIconBlue);
        pen.Flat(Shape::Circle({x - 1, 48}, 1), WithAlpha(kWhite, 0.8f));
    }
}

void PaintLock(IconPen& pen) {
    // The arc forms the top half and the capsules carry its ends down to y 34, past the body's top
    // at y 31, so the body painted later hides them.
    Shape shackle = Shape::Arc({32, 26}, 11, 90, 270, 6)
                        .Union(Shape::Capsule({21, 26}, {21, 34}, 3))
                        .Union(Shape::Capsule({43, 26}, {43, 34}, 3));
    Shape body = Shape::Rect({13, 31, 51, 58}, 6);
    pen.Outline(shackle.Union(body));
    pen.Fill(shackle, kMetal);
    pen.Fill(body, kGold);
    pen.Gloss(body, 0.35f, 0.45f);
    pen.Flat(Shape::Circle({32, 41}, 4.2f).Union(Shape::Polygon({{29.5f, 42}, {34.5f, 42}, {36, 51}, {28, 51}})), kInk);
}

void PaintCoinPile(IconPen& pen) {
    // A short stack at the back, loose coins in front.
    for (int i = 0; i < 4; ++i) {
        // Each rim is 6 units high but sits 5 above the last, from y 38 to 44 at the bottom up to
        // y 23 to 29. Drawing upward lets the outline of each new rim separate it from the one
        // below.
        Shape rim = Shape::Rect({30, 38.0f - i * 5, 56, 44.0f - i * 5}, 3);
        pen.Ink(rim, Shade(kGold, -0.15f), 2.5f);
    }
    Coin(pen, {43, 20}, 12);
    Coin(pen, {19, 36}, 13);
    Coin(pen, {33, 45}, 15);
}

void PaintGemPile(IconPen& pen) {
    Gem(pen, Affine::Translate({-8, 22}) * Affine::Scale(0.55f), Hex(0x3D8BD9));
    Gem(pen, Affine::Translate({36, 24}) * Affine::Scale(0.5f), Hex(0x35C6A9));
    // Last, so that the largest gem overlaps the two small ones.
    Gem(pen, Affine::Translate({9, 2}) * Affine::Scale(0.72f), kIconViolet);
}

}  // namespace generate

/*
 * Draws a character as a stack of flat, outlined shapes and holds the poses of the standard
 * animation clips. DrawFigure looks up body measurements and weapon angles, builds one transform
 * for the legs and robe and another for the parts that lean, and feeds the parts to a Painter from
 * back to front. The Painter transforms each part as it arrives but paints nothing until DrawOn,
 * so the order of the calls decides what covers what. The finished figure goes to a canvas of its
 * own, which is tinted and faded as a whole before it is laid over the shadow.
 */
#include "tools/generate/Figure.h"

#include <algorithm>
#include <cmath>

#include "tools/generate/Gradient.h"

namespace generate {
namespace {

constexpr Color kOutline = Hex(0x1C1A2B);
constexpr Color kEye = Hex(0x1C1A2B);

// Body measurements in figure units: 100 units tall, feet at the origin, y up is negative.
struct Proportions {
    // The standing foot ends at hipY + legLength, for Armoured -38 + 35 = -3, and the rows keep
    // that sum at -2 or -3. Change the two together, or the figure sinks or floats.
    float hipY, shoulderY, armLength, armRadius, legRadius, legLength;
    Vec2 head;
    float headRadius;
    Box torso;
    float torsoRadius;
};

Proportions ProportionsOf(Build build) {
    switch (build) {
        case Build::Armoured: return {-38, -63, 25, 5.0f, 5.5f, 35, {2, -81}, 11.5f, {-14, -71, 14, -35}, 7};
        case Build::Slim: return {-38, -62, 25, 4.0f, 4.5f, 36, {2, -80}, 10.5f, {-10, -69, 10, -36}, 5};
        case Build::Robed: return {-36, -62, 24, 4.5f, 4.5f, 33, {2, -80}, 10.5f, {-11, -70, 11, -38}, 6};
        case Build::Bulky: return {-33, -58, 28, 6.5f, 7.0f, 30, {6, -73}, 9.5f, {-19, -67, 19, -30}, 11};
    }
    // Reached only for a value outside the enumerators. The recursion ends because Slim has a case
    // of its own; without it this would call itself forever.
    return ProportionsOf(Build::Slim);
}

// Arm and weapon angles (Vec2::FromAngle) at the three key points of a weapon's action.
struct Grip {
    float arm, tool;
};
struct Motion {
    Grip windup, rest, strike;
};

// Both angles are absolute, and GripAt blends them with no wrap at 360. That is why the sword's
// windup is 205 and not -155: from 155 at rest it turns 50 degrees back over the shoulder, where
// -155 would take it 310 degrees the other way, past straight down.
Motion MotionOf(Weapon weapon) {
    switch (weapon) {
        case Weapon::SwordAndShield: return {{165, 205}, {35, 155}, {95, 100}};
        case Weapon::Bow: return {{88, 90}, {70, 90}, {90, 90}};
        case Weapon::Staff: return {{150, 190}, {40, 172}, {92, 125}};
        case Weapon::Club: return {{170, 220}, {15, 160}, {95, 60}};
        case Weapon::Spear: return {{30, 100}, {60, 104}, {100, 94}};
        case Weapon::HolyStaff: return {{140, 185}, {45, 172}, {125, 168}};
    }
    return MotionOf(Weapon::Spear);
}

// The sign of action picks the key pose and its size says how far to go there from rest. For
// SwordAndShield at 0.35 the arm is at 35 + (95 - 35) * 0.35 = 56 degrees. Zero gives rest
// whichever key is picked; values beyond -1 or 1 overshoot, as nothing clamps them.
Grip GripAt(const Motion& m, float action) {
    const Grip& key = action < 0 ? m.windup : m.strike;
    float t = std::abs(action);
    return {m.rest.arm + (key.arm - m.rest.arm) * t, m.rest.tool + (key.tool - m.rest.tool) * t};
}

// A quarter turn clockwise on screen: a weapon held forward, (1, 0), gives (0, 1), down; one held
// upright, (0, -1), gives (1, 0), forward.
Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }

// Collects the figure's parts back to front, then draws each with its outline.
class Painter {
public:
    // The outline width is in pixels, not figure units, because DrawOn grows shapes that Add has
    // already transformed.
    Painter(const Affine& lower, const Affine& upper, float outline)
        : lower_(lower), upper_(upper), outline_(outline) {}

    void Lower(Shape shape, Color color) { Add(std::move(shape), color, lower_, true, 1); }
    void Upper(Shape shape, Color color) { Add(std::move(shape), color, upper_, true, 1); }
    // Glows skip the outline, which would ring soft light with a hard dark edge. The bow string
    // comes this way too, as an outline would swamp so thin a line.
    void Glow(Shape shape, Color color, float feather) { Add(std::move(shape), color, upper_, false, feather); }

    void DrawOn(Canvas& canvas) const {
        for (const Layer& layer : layers_) {
            // The outline is the same shape, grown and painted underneath, so only its rim shows.
            // It also covers earlier layers, which separates overlapping parts; parts that should
            // share one contour have to be joined with Union before they are added.
            if (layer.outlined) canvas.Fill(layer.shape.Grown(outline_), kOutline);
            canvas.Fill(layer.shape, layer.color, layer.feather);
        }
    }

private:
    struct Layer {
        Shape shape;
        Color color;
        bool outlined;
        float feather;
    };
    void Add(Shape shape, Color color, const Affine& transform, bool outlined, float feather) {
        layers_.push_back({shape.Transformed(transform), color, outlined, feather * transform.scale});
    }

    Affine lower_, upper_;
    float outline_;
    std::vector<Layer> layers_;
};

void AddHeadgear(Painter& p, const Figure& f, Vec2 h, float r) {
    switch (f.headgear) {
        case Headgear::Helmet:
            p.Upper(Shape::Capsule(h + Vec2{1, -r}, h + Vec2{-11, -r - 5}, 3.5f), f.trim);
            p.Upper(Shape::Circle(h, r + 1.0f), f.metal);
            p.Upper(Shape::Rect({h.x + 1, h.y - 3, h.x + r + 1, h.y + 1}, 1.5f), Shade(f.metal, -0.6f));
            break;
        case Headgear::Hood:
            p.Upper(Shape::Polygon({h + Vec2{-4, -r - 2}, h + Vec2{-r - 8, 4}, h + Vec2{-r + 1, 6}}), f.body);
            p.Upper(Shape::Circle(h + Vec2{-1.5f, -0.5f}, r + 2.5f), f.body);
            // The hood's circle has hidden the head, so a smaller circle of skin, shifted forward,
            // puts the face back.
            p.Upper(Shape::Circle(h + Vec2{3.5f, 1.5f}, r - 3.0f), f.skin);
            p.Upper(Shape::Circle(h + Vec2{7, 0}, 1.5f), kEye);
            break;
        case Headgear::PointedHat:
            p.Upper(Shape::Polygon({h + Vec2{3, 3}, h + Vec2{r + 1, 2}, h + Vec2{6, 16}, h + Vec2{1, 12}}),
                    Hex(0xEDEDED));
            p.Upper(Shape::Circle(h + Vec2{7, -1}, 1.5f), kEye);
            p.Upper(Shape::Polygon({h + Vec2{-10, -r + 3}, h + Vec2{10, -r + 3}, h + Vec2{-1, -r - 14},
                                    h + Vec2{-14, -r - 24}, h + Vec2{-6, -r - 12}}),
                    f.body);
            p.Upper(Shape::Ellipse(h + Vec2{0, -r + 3}, {r + 7, 3.5f}), Shade(f.body, -0.25f));
            p.Upper(Shape::Circle(h + Vec2{-3, -r - 8}, 2.2f), f.trim);
            break;
        case Headgear::Horns:
            // Bull horns spreading to both sides read as horns even from the side.
            for (float side : {-1.0f, 1.0f}) {
                p.Upper(Shape::Circle(h + Vec2{side * (r - 2), -r + 4}, 3.6f)
                            .Union(Shape::Polyline({h + Vec2{side * (r - 2), -r + 4}, h + Vec2{side * (r + 5), -r + 1},
                                                    h + Vec2{side * (r + 8), -r - 7}},
                                                   2.4f)),
                        Hex(0xEFE6D0));
            }
            p.Upper(Shape::Rect({h.x - r, h.y - 5, h.x + r, h.y - 2}, 1.5f), f.trim);
            p.Upper(Shape::Circle(h + Vec2{5, 0}, 1.5f), Hex(0xFFD23F));
            break;
        case Headgear::Cap:
            p.Upper(Shape::Circle(h, r + 1.5f).Intersect(Shape::Rect({h.x - r - 3, h.y - r - 3, h.x + r + 3, h.y - 2})),
                    f.metal);
            p.Upper(Shape::Capsule(h + Vec2{-r - 1, -2}, h + Vec2{r + 4, -2}, 1.6f), Shade(f.metal, -0.3f));
            p.Upper(Shape::Circle(h + Vec2{0, -r - 2}, 2.2f), f.trim);
            break;
        case Headgear::Halo:
            // Subtracting the offset circle leaves a hole toward the front, through which the head
            // drawn earlier shows as the face.
            p.Upper(Shape::Circle(h + Vec2{-1.5f, -0.5f}, r + 2.5f).Minus(Shape::Circle(h + Vec2{4, 2}, r - 2.5f)),
                    f.body);
            p.Upper(Shape::Circle(h + Vec2{7, 0}, 1.5f), kEye);
            p.Glow(Shape::Ellipse(h + Vec2{0, -r - 7}, {r + 3, 3.5f}).Border(2.5f), f.glow, 1);
            p.Glow(Shape::Ellipse(h + Vec2{0, -r - 7}, {r + 5, 5.5f}).Border(6), WithAlpha(f.glow, 0.35f), 4);
            break;
    }
}

void AddWeapon(Painter& p, const Figure& f, Vec2 hand, float toolAngle, float action) {
    Vec2 dir = Vec2::FromAngle(toolAngle), side = Perpendicular(dir);
    switch (f.weapon) {
        case Weapon::SwordAndShield:
            p.Upper(Shape::Capsule(hand + dir * 6, hand + dir * 36, 2.6f), f.metal);
            p.Upper(Shape::Capsule(hand + dir * 5 + side * 6, hand + dir * 5 - side * 6, 1.9f), f.trim);
            break;
        case Weapon::Club:
            p.Upper(Shape::Capsule(hand - dir * 4, hand + dir * 16, 3), f.wood);
            p.Upper(Shape::Capsule(hand + dir * 16, hand + dir * 33, 7.5f), Shade(f.wood, -0.15f));
            for (float at : {19.0f, 26.0f, 33.0f}) p.Upper(Shape::Circle(hand + dir * at + side * 7.5f, 2.0f), f.metal);
            break;
        case Weapon::Spear:
            p.Upper(Shape::Capsule(hand - dir * 34, hand + dir * 44, 1.8f), f.wood);
            p.Upper(Shape::Polygon(
                        {hand + dir * 56, hand + dir * 42 + side * 5, hand + dir * 44, hand + dir * 42 - side * 5}),
                    f.metal);
            p.Upper(Shape::Capsule(hand + dir * 41, hand + dir * 37 - side * 5, 1.6f), f.trim);
            break;
        case Weapon::Staff:
        case Weapon::HolyStaff: {
            bool holy = f.weapon == Weapon::HolyStaff;
            Vec2 top = hand + dir * (holy ? 24.0f : 32.0f);
            // Only a strike feeds the glow: at action 1 its radius grows from 8 to 16, while a
            // windup leaves it at 8.
            float power = 1 + std::max(0.0f, action);
            p.Upper(Shape::Capsule(hand - dir * 20, top, 2.2f), holy ? f.trim : f.wood);
            p.Glow(Shape::Circle(top + dir * 4, 8 * power), WithAlpha(f.glow, 0.45f), 10 * power);
            if (holy) {
                p.Upper(Shape::Capsule(top, top + dir * 12, 2.2f)
                            .Union(Shape::Capsule(top + dir * 7 - side * 5, top + dir * 7 + side * 5, 2.2f)),
                        f.glow);
            } else {
                p.Upper(Shape::Circle(top + dir * 4, 5.5f), f.glow);
            }
            break;
        }
        case Weapon::Bow: break;  // drawn with the arms, which hold and draw it
    }
}

void AddBow(Painter& p, const Figure& f, Vec2 hand, Vec2 backShoulder, float draw, float armRadius) {
    const float r = 24;
    Vec2 centre = hand - Vec2{r - 2, 0};
    Vec2 lowTip = centre + Vec2::FromAngle(35) * r, highTip = centre + Vec2::FromAngle(145) * r;
    // The tips sit about 8 units behind the hand, and a full draw pulls the nock 16 further back.
    // It stays level with the hand because the tips lie equally far above and below it.
    Vec2 nock{lowTip.x - draw * 16, (lowTip.y + highTip.y) / 2};
    p.Upper(Shape::Arc(centre, r, 35, 145, 4.2f), f.wood);
    p.Glow(Shape::Polyline({lowTip, nock, highTip}, 0.7f), Hex(0xF4F0E0), 1);
    // A shot has an action above 0, which makes draw 0: the arrow is gone and the string is
    // straight again.
    if (draw > 0) {
        p.Upper(Shape::Capsule(nock, hand + Vec2{8, 0}, 1.0f), f.wood);
        p.Upper(Shape::Polygon({hand + Vec2{14, 0}, hand + Vec2{7, -3.5f}, hand + Vec2{7, 3.5f}}), f.metal);
    }
    // The drawing hand holds the nock; otherwise it rests at the side.
    Vec2 backHand = draw > 0 ? nock : backShoulder + Vec2::FromAngle(40) * 20;
    p.Upper(Shape::Capsule(backShoulder, backHand, armRadius), f.body);
    p.Upper(Shape::Circle(backHand, armRadius), f.skin);
}

}  // namespace

const std::vector<Clip>& StandardClips() {
    // Built once, on the first call, so the reference stays valid for later callers. Fields left
    // out keep Pose's defaults, which makes {} the plain rest pose. Designated initialisers must
    // follow the order in which Pose declares its fields, so reordering that struct breaks these
    // lines.
    static const std::vector<Clip> clips = {
        {"Idle", {{}, {.bob = 1.5f, .swing = 3, .action = 0.06f}}},
        {"Walk", {{.stride = 24, .swing = -16}, {.bob = 2.5f}, {.stride = -24, .swing = 16}, {.bob = 2.5f}}},
        {"Attack", {{.action = -1, .lean = -5}, {.action = 1, .lean = 8, .shift = 3}, {.action = 0.35f, .lean = 3}}},
        {"Hit",
         {{.action = -0.2f, .lean = -12, .shift = -4, .flash = 0.65f}, {.lean = -6, .shift = -2, .flash = 0.25f}}},
        {"Death", {{.lean = -10, .fall = 22, .flash = 0.3f}, {.fall = 60}, {.fall = 88, .opacity = 0.55f}}},
    };
    return clips;
}

void DrawFigure(Canvas& canvas, const Figure& f, const Pose& pose, Vec2 feet, float height) {
    const Proportions body = ProportionsOf(f.build);
    const float scale = height * f.size / 100.0f;
    const float fallen = std::sin(Radians(pose.fall));

    // Feet first: the shadow stays on the ground while a falling body slides so it lies in frame.
    canvas.Fill(Shape::Ellipse(feet, Vec2{24, 5} * scale * (1 + fallen)), WithAlpha(kBlack, 0.28f), 4 * scale);
    // Read from right to left: tip over about the feet, slide, scale, move to the ground point. A
    // figure lying flat would reach up to 100 units back from its feet, so sliding it 50 forward
    // centres it. The lift of 13 makes room for its back: the armoured torso's edge at x = -14
    // ends up 14 below the ground line once turned.
    Affine place = Affine::Translate(feet + Vec2{pose.shift * scale, 0}) * Affine::Scale(scale) *
                   Affine::Translate({50 * fallen, -13 * fallen}) * Affine::Rotate(-pose.fall);
    // Legs go through the lower transform, which has no bob, so the hip takes it here. Their
    // length is fixed, so the feet rise with the hip.
    Vec2 hip{0, body.hipY - pose.bob};
    Affine upper = place * Affine::Translate({0, -pose.bob}) * Affine::Rotate(pose.lean, {0, body.hipY});
    // Below a scale of 0.75 the outline stops shrinking and stays 1.5 pixels wide, so small
    // figures keep their contour.
    Painter p(place, upper, std::max(1.5f, 2.0f * scale));

    const Color legColor = f.build == Build::Armoured ? Shade(f.metal, -0.2f)
                           : f.build == Build::Bulky  ? f.trim
                                                      : Shade(f.body, -0.3f);
    const Color bootColor = f.build == Build::Armoured ? Shade(f.metal, -0.45f) : Shade(f.trim, -0.35f);
    const Color armColor = f.build == Build::Bulky ? f.skin : f.build == Build::Armoured ? f.metal : f.body;
    const Grip grip = GripAt(MotionOf(f.weapon), pose.action);
    const Vec2 shoulder{0, body.shoulderY};
    // Swing moves the arm but is not added to grip.tool, so while walking the weapon is carried
    // along without turning.
    const Vec2 hand = shoulder + Vec2::FromAngle(grip.arm + pose.swing) * body.armLength;

    // Back leg, front leg (or the feet under a robe).
    for (float angle : {-pose.stride, pose.stride}) {
        Vec2 foot = hip + Vec2::FromAngle(angle) * body.legLength;
        Color shade = angle == -pose.stride ? Shade(legColor, -0.25f) : legColor;
        if (f.build != Build::Robed) p.Lower(Shape::Capsule(hip + Vec2{angle * 0.05f, 0}, foot, body.legRadius), shade);
        p.Lower(Shape::Ellipse(foot + Vec2{3, -1.5f}, {body.legRadius + 2.5f, 3.2f}), bootColor);
    }

    if (f.weapon == Weapon::Bow) {
        p.Upper(Shape::Rect({-20, -73, -12, -49}, 3).Transformed(Affine::Rotate(-20, {-16, -61})), f.trim);
        p.Upper(Shape::Polygon({{-24, -77}, {-19, -80}, {-21, -72}}), Hex(0xE8E2D0));
    } else if (f.weapon != Weapon::SwordAndShield) {
        // This arm subtracts the swing that the front arm adds, so the two move in opposition. An
        // archer's back arm comes later, from AddBow, because it has to cross in front of the
        // torso.
        Vec2 backHand = shoulder + Vec2::FromAngle(-15 - pose.swing) * body.armLength;
        p.Upper(Shape::Capsule(shoulder, backHand, body.armRadius), Shade(armColor, -0.25f));
        p.Upper(Shape::Circle(backHand, body.armRadius), Shade(f.skin, -0.2f));
    }

    // Torso, or the robe that hides the legs.
    if (f.build == Build::Robed) {
        // The robe uses the lower transform, so a lean or bob moves the head and arms but not the
        // cloth. Only the hem sways: a stride of 24 shifts it by 24 * 0.12 = 2.88 units.
        float sway = pose.stride * 0.12f;
        Shape robe = Shape::Polygon({{-11, -70}, {11, -70}, {18 + sway, -3}, {-17 + sway, -3}});
        p.Lower(robe, f.body);
        p.Lower(robe.Intersect(Shape::Rect({-30, -11, 30, 0})), f.trim);
        p.Lower(Shape::Rect({-13, -47, 13, -43}, 1.5f), f.trim);
    } else {
        p.Upper(Shape::Rect(body.torso, body.torsoRadius), f.body);
        p.Upper(Shape::Rect({body.torso.x0 + 1, body.torso.y1 - 8, body.torso.x1 - 1, body.torso.y1 - 3}, 1.5f),
                f.trim);
        if (f.build == Build::Bulky)
            p.Upper(Shape::Capsule({-12, body.torso.y0 + 6}, {12, body.torso.y1 - 10}, 2.5f), f.trim);
    }

    p.Upper(Shape::Circle(body.head, body.headRadius), f.skin);
    // These two leave the face open. Hood, hat and halo add their own eye after the parts that
    // surround it, and the helmet has a visor slit instead.
    if (f.headgear == Headgear::Horns || f.headgear == Headgear::Cap)
        p.Upper(Shape::Circle(body.head + Vec2{6, -1}, 1.5f), kEye);
    AddHeadgear(p, f, body.head, body.headRadius);

    if (f.weapon == Weapon::Bow) {
        AddBow(p, f, hand, shoulder + Vec2{-3, 0}, std::max(0.0f, -pose.action), body.armRadius);
    } else {
        AddWeapon(p, f, hand, grip.tool, pose.action);
    }
    if (f.build == Build::Armoured) p.Upper(Shape::Circle(shoulder + Vec2{1, 1}, 7), Shade(f.metal, 0.15f));
    // The arm and hand come after the weapon, so the fist closes over the grip.
    p.Upper(Shape::Capsule(shoulder, hand, body.armRadius), armColor);
    p.Upper(Shape::Circle(hand, body.armRadius + 0.5f), f.skin);

    // The shield is held out in front, over the sword arm.
    if (f.weapon == Weapon::SwordAndShield) {
        // Placed from the body and not from a hand: a full windup pushes the shield forward from x
        // = 15 to 18, and a strike leaves it at 15.
        Vec2 c{15 + 3 * std::max(0.0f, -pose.action), -50};
        Shape shield = Shape::Polygon({c + Vec2{0, -15}, c + Vec2{10, -11}, c + Vec2{9, 3}, c + Vec2{0, 15},
                                       c + Vec2{-9, 3}, c + Vec2{-10, -11}});
        p.Upper(shield, f.body);
        p.Upper(shield.Border(2.5f), f.trim);
        p.Upper(Shape::Capsule(c + Vec2{0, -8}, c + Vec2{0, 8}, 1.6f)
                    .Union(Shape::Capsule(c + Vec2{-5, -3}, c + Vec2{5, -3}, 1.6f)),
                f.trim);
    }

    // Drawn apart so a hit flash or a fade applies to the figure, not to what is behind it.
    Canvas layer(canvas.Width(), canvas.Height());
    // Parts overlap, so fading them one by one would let the covered ones show through; merged
    // first, they fade as a single picture.
    p.DrawOn(layer);
    if (pose.flash > 0) layer.Tint(kWhite, pose.flash);
    if (pose.opacity < 1) layer.Fade(pose.opacity);
    canvas.Draw(layer, 0, 0);
}

}  // namespace generate

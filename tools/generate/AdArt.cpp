/*
 * Paints one frame of a short animation in which two columns of soldiers march from their temples,
 * meet in the middle of a lane and burst into light and coins. DrawFrame turns the frame number
 * into a time from 0 to 1 and paints the layers from back to front, so the order of its calls
 * decides what covers what. No state passes from one frame to the next: everything that moves is
 * computed from that time, and the scattered details start from fixed numbers. Positions are
 * written for a picture of 640 by 360, with y growing downwards.
 */
#include "tools/generate/AdArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/generate/Gradient.h"
#include "tools/generate/Noise.h"

namespace generate {
namespace {

constexpr Color kBlue = Hex(0x3C6FD1), kBlueTrim = Hex(0xF2C14E), kRed = Hex(0xC0462F), kRedTrim = Hex(0x5A3A22);
constexpr Color kSkin = Hex(0xEFC09A), kSteel = Hex(0xD8DEE9), kGold = Hex(0xFFC94A), kOutline = Hex(0x1C1A2B);
// The lane's walking line and where the two columns meet.
constexpr float kLaneY = 282, kMeet = 320;

// Eases in and out: the slope is 0 at both ends, and the clamp holds the result at 0 or 1 outside
// the range. An input of 0.25 gives 0.0625 * 2.5, about 0.16.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void Sky(Canvas& c) {
    c.Fill(Shape::Rect(c.Frame()), [](Vec2 p) {
        // The gradient ends at y 230, just above the ground that starts at 244. Its two halves
        // meet at t 0.6, y 138, where both give the same middle colour, so no seam shows.
        const float t = std::clamp(p.y / 230.0f, 0.0f, 1.0f);
        if (t < 0.6f) return Mix(Hex(0x1E2A5E), Hex(0x6B4C9A), t / 0.6f);
        return Mix(Hex(0x6B4C9A), Hex(0xF2A96B), (t - 0.6f) / 0.4f);
    });
    const Vec2 sun{kMeet, 214};
    c.Fill(Shape::Circle(sun, 150), RadialGradient(sun, 150, WithAlpha(Hex(0xFFE2A8), 0.75f), WithAlpha(Hex(0xFFE2A8), 0), 0.7f));
    c.Fill(Shape::Circle(sun, 30), Hex(0xFFF1C9), 2);
    // The same start number in every frame keeps the stars in place; a changing one would make
    // them flicker.
    Noise stars(3);
    for (int i = 0; i < 40; ++i) {
        const Vec2 at{stars.Range(0, 640), stars.Range(0, 110)};
        // Stars fade towards the horizon: the opacity is 0.7 at the top, 0.35 at y 55 and 0 at y
        // 110.
        c.Fill(Shape::Circle(at, stars.Range(0.5f, 1.3f)), WithAlpha(kWhite, 0.7f * (1 - at.y / 110)));
    }
}

// `wavelength` divides x inside the sine, so a full wave is 2 pi times as long: 53 gives about 333
// pixels.
Shape Ridge(float base, float amplitude, float wavelength, float phase) {
    std::vector<Vec2> points{{-10, 370}};
    // Steps of 8 from -10 end at 646, still beyond the right edge at 640. Together with the
    // corners at y 370 this keeps the straight closing sides out of the picture.
    for (float x = -10; x <= 650; x += 8) points.push_back({x, base + amplitude * std::sin(x / wavelength + phase)});
    points.push_back({650, 370});
    return Shape::Polygon(points);
}

void Land(Canvas& c) {
    c.Fill(Ridge(206, 12, 53, 0.4f), Hex(0x463F7E));
    // This ridge dips to y 241 at the lowest, above the ground's edge at 244, so no sky shows
    // between them.
    c.Fill(Ridge(232, 9, 37, 2.1f), Hex(0x2F5E45));
    c.Fill(Shape::Rect({0, 244, 640, 360}), LinearGradient({0, 244}, {0, 360}, Hex(0x3E7D46), Hex(0x24492C)));
    // The lane, a little wider towards the viewer.
    c.Fill(Shape::Polygon({{0, 268}, {640, 268}, {640, 304}, {0, 304}}), LinearGradient({0, 268}, {0, 304}, Hex(0xC79A66), Hex(0x9C7047)));
    c.Fill(Shape::Rect({0, 266, 640, 269}), WithAlpha(Hex(0x6E4E31), 0.6f));
    Noise tufts(11);
    for (int i = 0; i < 30; ++i) {
        const Vec2 at{tufts.Range(0, 640), tufts.Range(312, 356)};
        c.Fill(Shape::Ellipse(at, {tufts.Range(4, 9), 2.5f}), WithAlpha(Hex(0x5FA35E), 0.8f));
    }
}

// `x` is the centre line and heights are measured up from `base`. `glow` runs from 0 to 1 and
// raises the halo's opacity from 0.5 to 0.9.
void Temple(Canvas& c, float x, Color body, Color trim, float glow) {
    const float base = 272;
    c.Fill(Shape::Ellipse({x, base + 4}, {46, 8}), WithAlpha(kBlack, 0.3f), 4);
    c.Fill(Shape::Rect({x - 34, base - 62, x + 34, base}, 4), Shade(body, -0.15f));
    for (float col : {-22.0f, 0.0f, 22.0f}) c.Fill(Shape::Rect({x + col - 5, base - 58, x + col + 5, base - 4}, 2), Shade(body, 0.25f));
    c.Fill(Shape::Polygon({{x - 44, base - 60}, {x + 44, base - 60}, {x, base - 100}}), trim);
    c.Fill(Shape::Polygon({{x - 44, base - 60}, {x + 44, base - 60}, {x, base - 100}}).Border(3), Shade(trim, -0.4f));
    const Vec2 crystal{x, base - 112};
    c.Fill(Shape::Circle(crystal, 26), RadialGradient(crystal, 26, WithAlpha(Shade(body, 0.6f), 0.5f + 0.4f * glow), WithAlpha(body, 0)));
    // Drawn after the roof, whose tip it overlaps by 2 pixels so that the crystal seems to sit on
    // it.
    c.Fill(Shape::Polygon({{x, base - 126}, {x + 8, base - 112}, {x, base - 98}, {x - 8, base - 112}}), Shade(body, 0.55f));
}

// One soldier at `x` on the lane, facing +x (`facing` 1) or -x (-1); `step` turns the walk cycle.
void Soldier(Canvas& c, float x, float facing, Color body, Color trim, float step, bool walking) {
    const float swing = walking ? std::sin(step) * 7 : 0;
    // The body rises by up to 2 pixels as the legs pass each other and is lowest when they are
    // widest apart, because the cosine is 0 where the sine peaks.
    const float bob = walking ? std::fabs(std::cos(step)) * 2 : 0;
    const float hip = kLaneY - 14 - bob;
    c.Fill(Shape::Ellipse({x, kLaneY + 1}, {12, 3.5f}), WithAlpha(kBlack, 0.3f), 2);
    // The legs swing in opposite directions from one hip, with the feet at a fixed height.
    // Standing still, the swing is 0 and both legs coincide.
    for (float leg : {swing, -swing}) c.Fill(Shape::Capsule({x, hip}, {x + leg * facing, kLaneY - 2}, 3), Shade(body, -0.45f));
    const Box torso{x - 8, hip - 22, x + 8, hip + 2};
    // The outline is a grown copy painted first; the body on top leaves a rim of 1.5 pixels.
    c.Fill(Shape::Rect(torso, 5).Grown(1.5f), kOutline);
    c.Fill(Shape::Rect(torso, 5), body);
    c.Fill(Shape::Rect({x - 8, hip - 6, x + 8, hip - 2}), trim);
    const Vec2 head{x + 1 * facing, hip - 30};
    c.Fill(Shape::Circle(head, 8.5f), kOutline);
    c.Fill(Shape::Circle(head, 7), kSkin);
    c.Fill(Shape::Rect({head.x - 8, head.y - 9, head.x + 8, head.y - 2}, 4), kSteel);
    // A spear held forward and a round shield in front of the body.
    const float hand = x + 9 * facing;
    // Every forward offset is multiplied by `facing`, which mirrors the weapon; a value other than
    // 1 or -1 would stretch it.
    c.Fill(Shape::Capsule({hand - 10 * facing, hip - 4}, {hand + 22 * facing, hip - 26}, 1.6f), Hex(0x7A5230));
    c.Fill(Shape::Polygon({{hand + 22 * facing, hip - 31}, {hand + 28 * facing, hip - 29}, {hand + 21 * facing, hip - 23}}), kSteel);
    c.Fill(Shape::Circle({x + 6 * facing, hip - 10}, 7.5f), kOutline);
    c.Fill(Shape::Circle({x + 6 * facing, hip - 10}, 6), trim);
}

void Column(Canvas& c, float front, float facing, Color body, Color trim, float t, bool walking) {
    // Counts down so that the rear soldier is painted first and those ahead overlap the ones
    // behind.
    for (int k = 3; k >= 0; --k) {
        const float x = front - facing * static_cast<float>(k) * 30;
        // The offset of 1.7 radians per soldier keeps the column from stepping in unison. A march
        // up to t 0.68 turns the cycle by 27.2 radians, a little over four full strides.
        Soldier(c, x, facing, body, trim, t * 40 + static_cast<float>(k) * 1.7f, walking);
    }
}

// Light bursting where the columns meet, and coins thrown up out of it.
void Clash(Canvas& c, float strength, float t) {
    // Before the clash begins the strength is 0 and nothing is painted.
    if (strength <= 0) return;
    const Vec2 at{kMeet, kLaneY - 30};
    const float radius = 30 + 70 * strength;
    c.Fill(Shape::Circle(at, radius), RadialGradient(at, radius, WithAlpha(Hex(0xFFF6D5), 0.9f * strength), WithAlpha(Hex(0xFFC94A), 0)));
    std::vector<Vec2> star;
    // Sixteen corners 22.5 degrees apart close the circle; alternating long and short radii make
    // eight points. At full strength the radii are 56 and 16.
    for (int i = 0; i < 16; ++i) {
        const float r = (i % 2 == 0 ? 26 + 30 * strength : 10 + 6 * strength);
        star.push_back(at + Vec2::FromAngle(static_cast<float>(i) * 22.5f + t * 40) * r);
    }
    c.Fill(Shape::Polygon(star), WithAlpha(Hex(0xFFF1B0), 0.85f * strength));
    Noise coins(17);
    for (int i = 0; i < 9; ++i) {
        const float angle = coins.Range(120, 240), speed = coins.Range(90, 170), size = coins.Range(7, 11);
        const Vec2 direction = Vec2::FromAngle(angle);
        // Strength acts as flight time: the coin rises in proportion to it and falls with its
        // square. With a speed of 100 and a vertical part of 0.5, it is 10 pixels above the start
        // at strength 0.5 and 10 below at 1.
        const Vec2 p{at.x + direction.x * speed * strength, at.y - std::fabs(direction.y) * speed * strength + 60 * strength * strength};
        c.Fill(Shape::Circle(p, size + 1.5f), Shade(kGold, -0.5f));
        c.Fill(Shape::Circle(p, size), kGold);
        c.Fill(Shape::Circle({p.x - size * 0.3f, p.y - size * 0.3f}, size * 0.35f), WithAlpha(kWhite, 0.6f));
    }
}

void Vignette(Canvas& c) {
    const Vec2 centre{320, 180};
    c.Fill(Shape::Rect(c.Frame()), [centre](Vec2 p) {
        // Clear up to 0.55 * 370, about 204 pixels from the centre. A corner lies 367 away and
        // gets an opacity of about 0.4, so the limit of 0.45 is not reached at this size.
        const float d = (p - centre).Length() / 370.0f;
        return WithAlpha(kBlack, std::clamp((d - 0.55f) * 0.9f, 0.0f, 0.45f));
    });
}

}  // namespace

Canvas DrawFrame(const AdFrames& r, int frame) {
    Canvas c(r.width, r.height);
    // The first frame gives 0 and the last 1; of 25 frames, number 12 gives 0.5. A single frame
    // shows the finished clash, which also avoids dividing by 0.
    const float t = r.frames > 1 ? static_cast<float>(frame) / static_cast<float>(r.frames - 1) : 1.0f;
    Sky(c);
    Land(c);
    // The columns walk for the first two thirds, then hold their ground in the clash.
    const float march = Smooth(t / 0.68f);
    const bool walking = t < 0.68f;
    Temple(c, 46, kBlue, kBlueTrim, march);
    Temple(c, 594, kRed, kRedTrim, march);
    // Both fronts travel 206 pixels, from 96 to 302 and from 544 to 338, and stop 18 short of the
    // meeting point on either side.
    Column(c, 96 + (kMeet - 18 - 96) * march, 1, kBlue, kBlueTrim, t, walking);
    Column(c, 544 - (544 - kMeet - 18) * march, -1, kRed, kRedTrim, t, walking);
    // The burst starts at 0.62, slightly before the walking stops at 0.68, when the columns have
    // covered about 98 percent of the way.
    Clash(c, Smooth((t - 0.62f) / 0.38f), t);
    Vignette(c);
    return c;
}

}  // namespace generate

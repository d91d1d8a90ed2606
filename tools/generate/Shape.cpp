/*
 * Describes shapes as signed distance functions paired with a bounding box: negative inside, zero
 * on the edge, positive outside. The factories build basic fields, and the combining methods wrap
 * copies of existing ones in a new function, so a result does not depend on the shapes it came
 * from. A shape without a field counts as empty, and some of the combining methods check for it.
 */
#include "tools/generate/Shape.h"

#include <algorithm>
#include <cmath>

namespace generate {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = Vec2::Dot(ab, ab);
    // Clamping keeps the nearest point on the segment. A segment of zero length is measured as a
    // single point, which avoids dividing by zero.
    float t = len2 > 0 ? std::clamp(Vec2::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Length();
}

Box PointsBounds(const std::vector<Vec2>& points) {
    // Starts from the first point, so the list must not be empty.
    Box b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec2 p : points) b = b.Union({p.x, p.y, p.x, p.y});
    return b;
}

}  // namespace

Shape Shape::Circle(Vec2 centre, float radius) {
    return {Box{centre.x, centre.y, centre.x, centre.y}.Grown(radius),
            [=](Vec2 p) { return (p - centre).Length() - radius; }};
}

Shape Shape::Ellipse(Vec2 centre, Vec2 radii) {
    // Close to the true distance near the edge, which is all anti-aliasing needs.
    return {Box{centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y}, [=](Vec2 p) {
                Vec2 q = p - centre;
                float k0 = Vec2{q.x / radii.x, q.y / radii.y}.Length();
                float k1 = Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.Length();
                // At the centre both lengths are 0 and the formula below would divide by zero; the
                // nearest edge there is the smaller radius away.
                if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
                return k0 * (k0 - 1.0f) / k1;
            }};
}

Shape Shape::Rect(Box box, float cornerRadius) {
    Vec2 centre{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
    Vec2 half{box.Width() / 2, box.Height() / 2};
    // A radius too large for the box is cut to half its shorter side: a 10 x 4 box with radius 6
    // gets 2, and its centre then measures -2.
    float r = std::min({cornerRadius, half.x, half.y});
    return {box, [=](Vec2 p) {
                Vec2 q{std::abs(p.x - centre.x) - half.x + r, std::abs(p.y - centre.y) - half.y + r};
                Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
            }};
}

Shape Shape::Capsule(Vec2 from, Vec2 to, float radius) {
    Box b = Box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
    return {b.Grown(radius), [=](Vec2 p) { return SegmentDistance(p, from, to) - radius; }};
}

Shape Shape::Polyline(std::vector<Vec2> points, float radius) {
    // The bounds have to be taken before the points are moved into the function.
    Box b = PointsBounds(points).Grown(radius);
    return {b, [points = std::move(points), radius](Vec2 p) {
                float d = 1e9f;
                for (size_t i = 0; i + 1 < points.size(); ++i)
                    d = std::min(d, SegmentDistance(p, points[i], points[i + 1]));
                return d - radius;
            }};
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    Box b = PointsBounds(points);
    return {b, [v = std::move(points)](Vec2 p) {
                // Exact distance to the edges; the crossing count decides inside or outside.
                float d = Vec2::Dot(p - v[0], p - v[0]);
                bool inside = false;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    Vec2 e = v[j] - v[i], w = p - v[i];
                    float t = std::clamp(Vec2::Dot(w, e) / Vec2::Dot(e, e), 0.0f, 1.0f);
                    Vec2 q = w - e * t;
                    d = std::min(d, Vec2::Dot(q, q));
                    // Counts the edges crossed by a ray going towards +x. The uneven comparison
                    // skips horizontal edges, so the division is never by zero, and counts a
                    // corner shared by two edges consistently.
                    if ((v[i].y > p.y) != (v[j].y > p.y) &&
                        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                        inside = !inside;
                }
                return inside ? -std::sqrt(d) : std::sqrt(d);
            }};
}

Shape Shape::Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width) {
    // Sampled as a polyline: arcs here are short decorations, a few dozen segments are exact enough.
    std::vector<Vec2> points;
    const int steps = 32;
    for (int i = 0; i <= steps; ++i) {
        float angle = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps;
        points.push_back(centre + Vec2::FromAngle(angle) * radius);
    }
    // `width` is the full thickness, while a polyline takes the distance to either side.
    return Polyline(std::move(points), width / 2);
}

Shape Shape::Grown(float amount) const {
    // A negative amount shrinks the shape but leaves the box as it was, which is larger than
    // needed yet still encloses the shape.
    return {bounds_.Grown(std::max(amount, 0.0f)), [field = field_, amount](Vec2 p) { return field(p) - amount; }};
}

Shape Shape::Border(float width) const {
    return {bounds_, [field = field_, width](Vec2 p) {
                float d = field(p);
                // Keeps the band from the edge to `width` inside it. With width 3, a point at -1
                // gives max(-1, -2) = -1 and is in; one at -4 gives max(-4, 1) = 1 and is out.
                return std::max(d, -(d + width));
            }};
}

Shape Shape::Union(const Shape& other) const {
    // An empty side adds nothing, so a union can be built up from an empty shape.
    if (!field_) return other;
    if (!other.field_) return *this;
    return {bounds_.Union(other.bounds_), [f = field_, g = other.field_](Vec2 p) { return std::min(f(p), g(p)); }};
}

Shape Shape::Intersect(const Shape& other) const {
    if (!field_ || !other.field_) return {};
    return {bounds_.Intersect(other.bounds_), [f = field_, g = other.field_](Vec2 p) { return std::max(f(p), g(p)); }};
}

Shape Shape::Minus(const Shape& other) const {
    if (!field_ || !other.field_) return *this;
    // Negating the other field swaps its inside and outside. Cutting cannot enlarge the shape, so
    // the box stays.
    return {bounds_, [f = field_, g = other.field_](Vec2 p) { return std::max(f(p), -g(p)); }};
}

Shape Shape::Transformed(const Affine& t) const {
    if (!field_) return {};
    Box b = bounds_;
    // All four corners are needed, because after a rotation any of them can be the outermost.
    Vec2 corners[4] = {t.Apply({b.x0, b.y0}), t.Apply({b.x1, b.y0}), t.Apply({b.x0, b.y1}), t.Apply({b.x1, b.y1})};
    Box out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (Vec2 c : corners) out = out.Union({c.x, c.y, c.x, c.y});
    Affine inverse = t.Inverse();
    // The point is taken back to the original space, and the distance found there is multiplied by
    // the scale to be in the new units. At scale 0.5, a distance of 4 becomes 2.
    return {out, [f = field_, inverse, scale = t.scale](Vec2 p) { return f(inverse.Apply(p)) * scale; }};
}

}  // namespace generate

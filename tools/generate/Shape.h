// A 2D shape as a signed distance field: negative inside, positive outside, in pixels. Distances
// give anti-aliased edges, borders, outlines and soft glows from the same description.
#pragma once
#include <functional>
#include <vector>

#include "tools/generate/Geometry.h"

namespace generate {

class Shape {
public:
    using Field = std::function<float(Vec2)>;

    Shape() = default;  // covers nothing
    Shape(Box bounds, Field field) : bounds_(bounds), field_(std::move(field)) {}

    float Distance(Vec2 p) const { return field_ ? field_(p) : 1e9f; }
    // Encloses every point with a negative distance.
    const Box& Bounds() const { return bounds_; }

    static Shape Circle(Vec2 centre, float radius);
    static Shape Ellipse(Vec2 centre, Vec2 radii);
    // A rectangle with rounded corners (radius 0 is square).
    static Shape Rect(Box box, float cornerRadius = 0);
    // A thick line with round caps.
    static Shape Capsule(Vec2 from, Vec2 to, float radius);
    // A thick open path with round joints.
    static Shape Polyline(std::vector<Vec2> points, float radius);
    // A closed polygon, either winding.
    static Shape Polygon(std::vector<Vec2> points);
    // An arc of a circle's edge from `fromDegrees` to `toDegrees` (Vec2::FromAngle angles), `width` thick.
    static Shape Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width);

    // The shape pushed out by `amount` pixels (negative shrinks).
    Shape Grown(float amount) const;
    // The band of `width` pixels just inside the edge.
    Shape Border(float width) const;
    Shape Union(const Shape& other) const;
    Shape Intersect(const Shape& other) const;
    Shape Minus(const Shape& other) const;
    Shape Transformed(const Affine& transform) const;

private:
    Box bounds_{};
    Field field_;
};

}  // namespace generate

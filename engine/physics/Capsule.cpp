#include "engine/physics/Capsule.h"

#include <cmath>

namespace engine {

namespace {
// Entry distance of a ray into a sphere, or -1.
float RaySphere(const Ray& ray, Vector3 c, float r) {
    Vector3 m = ray.origin - c;
    float b = Vector3::Dot(m, ray.direction);
    float disc = b * b - (m.SqrMagnitude() - r * r);
    if (disc < 0) return -1;
    float t = -b - std::sqrt(disc);
    return t >= 0 ? t : -1;
}

// A direction away from the core when a point lies exactly on it.
Vector3 AnyNormal(const Segment& core) {
    Vector3 axis = (core.b - core.a).Normalized();
    if (axis.SqrMagnitude() < 0.5f) return Vector3::Up();
    Vector3 side = Vector3::Cross(axis, Vector3::Up());
    if (side.SqrMagnitude() < 1e-6f) side = Vector3::Cross(axis, Vector3::Right());
    return side.Normalized();
}
}  // namespace

bool Capsule::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    Vector3 unused;
    if (SignedDistance(ray.origin, unused) <= 0) return false;
    float best = -1;
    for (Vector3 c : {core.a, core.b}) {
        float t = RaySphere(ray, c, radius);
        if (t >= 0 && (best < 0 || t < best)) best = t;
    }
    // The cylinder between the caps: solve |m + t d|^2 = r^2 in the plane across the axis.
    Vector3 axis = core.b - core.a;
    float len = axis.Magnitude();
    if (len > 1e-6f) {
        Vector3 u = axis / len;
        Vector3 m = ray.origin - core.a;
        Vector3 dp = ray.direction - u * Vector3::Dot(ray.direction, u);
        Vector3 mp = m - u * Vector3::Dot(m, u);
        float A = dp.SqrMagnitude(), B = 2 * Vector3::Dot(mp, dp), C = mp.SqrMagnitude() - radius * radius;
        float disc = B * B - 4 * A * C;
        if (A > 1e-12f && disc >= 0) {
            float t = (-B - std::sqrt(disc)) / (2 * A);
            float along = Vector3::Dot(m + ray.direction * t, u);
            if (t >= 0 && along >= 0 && along <= len && (best < 0 || t < best)) best = t;
        }
    }
    if (best < 0 || best > maxDistance) return false;
    distance = best;
    Vector3 point = ray.GetPoint(best);
    normal = (point - core.ClosestPoint(point)).Normalized();
    return true;
}

float Capsule::SignedDistance(Vector3 p, Vector3& normal) const {
    Vector3 q = core.ClosestPoint(p);
    Vector3 v = p - q;
    float d = v.Magnitude();
    normal = d > 1e-6f ? v / d : AnyNormal(core);
    return d - radius;
}

Contact Capsule::Nearest(const Segment& s) const {
    Vector3 onCore, onOther;
    float d = core.Closest(s, onCore, onOther);
    Contact c;
    if (d > 1e-6f) {
        c.normal = (onOther - onCore) / d;
    } else {
        // Crossing cores: push apart sideways, along the line between the segments' middles.
        Vector3 apart = (s.PointAt(0.5f) - core.PointAt(0.5f));
        apart.y = 0;
        c.normal = apart.SqrMagnitude() > 1e-10f ? apart.Normalized() : AnyNormal(core);
    }
    c.distance = d - radius;
    c.point = onCore + c.normal * radius;
    return c;
}

}  // namespace engine

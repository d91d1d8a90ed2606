/*
 * Answers distance, ray and overlap questions for ground that is either flat or a height field; a
 * non-empty `heights_` takes precedence over `size_`. The height field works in coordinates
 * centred on itself, so points are shifted by Origin() on the way in and heights are raised by its
 * y on the way out. PointDistance is the shared base: Nearest minimises it along a segment,
 * SurfaceNormal falls back on it, and OverlapsBox tests points with it on uneven ground.
 */
#include "engine/physics/GroundCollider.h"

#include <cmath>
#include <limits>

#include "engine/core/Json.h"
#include "engine/core/Transform.h"


namespace engine {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

Vector3 GroundCollider::Origin() const { return transform() ? transform()->position() : Vector3{}; }

bool GroundCollider::SurfaceAt(float x, float z, float& height, Vector3& normal) const {
    Vector3 o = Origin();
    if (!heights_.empty()) {
        if (!heights_.Sample(x - o.x, z - o.z, height, normal)) return false;
        height += o.y;
        return true;
    }
    // Points exactly on the border still count as ground. The bounded() test must come first: an
    // infinite plane has a zero `size_`, which would reject nearly every point.
    if (bounded() && (std::fabs(x - o.x) > size_.x / 2 || std::fabs(z - o.z) > size_.y / 2)) return false;
    height = o.y;
    normal = Vector3::Up();
    return true;
}

float GroundCollider::PointDistance(Vector3 p, Vector3& normal) const {
    Vector3 o = Origin();
    if (!heights_.empty()) {
        float h;
        Vector3 n;
        if (!heights_.Sample(p.x - o.x, p.z - o.z, h, n)) {
            normal = Vector3::Up();
            return kInf;
        }
        // Distance to the local surface plane through the point below p.
        normal = n;
        // Scaling the vertical gap by n.y gives the perpendicular distance to that plane: 1 above
        // a 45 degree slope is about 0.707 away.
        return (p.y - (o.y + h)) * n.y;
    }
    // A flat ground is the column below its rectangle (unbounded: everything below the plane).
    float dx = p.x - o.x, dz = p.z - o.z;
    // Infinite half extents make q[0] and q[2] minus infinity below, so on an endless plane only
    // the height decides.
    float hx = bounded() ? size_.x / 2 : kInf, hz = bounded() ? size_.y / 2 : kInf;
    // Signed excess past each face, positive outside. There is no entry for a bottom face, because
    // the column goes down without end.
    float q[3] = {std::fabs(dx) - hx, p.y - o.y, std::fabs(dz) - hz};
    // Outside, only the positive excesses count. With a 4 x 4 ground at the origin, the point (5,
    // 4, 0) gives q = {3, 4, -2}, so the distance is 5 and the normal (0.6, 0.8, 0).
    if (q[0] > 0 || q[1] > 0 || q[2] > 0) {
        Vector3 out{std::max(q[0], 0.0f) * Sign(dx), std::max(q[1], 0.0f), std::max(q[2], 0.0f) * Sign(dz)};
        float d = out.Magnitude();
        normal = out / d;
        return d;
    }
    // Inside, the value nearest zero marks the closest face, and ties go to the top. On the same 4
    // x 4 ground, (1.5, -1, 0) gives q = {-0.5, -1, -2}: the +x side wins with -0.5.
    if (q[1] >= q[0] && q[1] >= q[2]) {
        normal = Vector3::Up();
        return q[1];
    }
    normal = q[0] >= q[2] ? Vector3{Sign(dx), 0, 0} : Vector3{0, 0, Sign(dz)};
    return std::max(q[0], q[2]);
}

Contact GroundCollider::Nearest(const Segment& s) const {
    Vector3 at, unused;
    auto distance = [&](Vector3 p) { return PointDistance(p, unused); };
    // Above an endless flat ground the distance is the height, which never falls along an upright
    // segment (a character's core) from its lower end up.
    if (heights_.empty() && !bounded() && s.a.x == s.b.x && s.a.z == s.b.z && s.a.y <= s.b.y) s.MinimizeRising(distance, at);
    else s.Minimize(distance, at);
    Contact c;
    // Evaluated once more at the point found, since the normals written during the search belong
    // to whichever point was tried last.
    c.distance = PointDistance(at, c.normal);
    // Off the grid the distance is infinite, and multiplying it by the zero parts of the normal
    // would give NaN, so the segment's own point is kept.
    c.point = std::isinf(c.distance) ? at : at - c.normal * c.distance;
    return c;
}

Vector3 GroundCollider::SurfaceNormal(Vector3 surfacePoint) const {
    float h;
    Vector3 n;
    // The top of the ground is what one stands on, up to its very edge.
    if (SurfaceAt(surfacePoint.x, surfacePoint.z, h, n) && surfacePoint.y >= h - 1e-3f) return n;
    // Reached for points below the top, such as on a side of a bounded ground, and for points
    // beyond its edge.
    PointDistance(surfacePoint, n);
    return n;
}

void GroundCollider::Load(const JsonReader& reader) {
    Collider::Load(reader);
    reader.Read("size", size_);
    if (size_.x < 0 || size_.y < 0) reader.Fail("size", "must not be negative");
    float cellSize = 1;
    reader.Read("cellSize", cellSize);
    if (!reader.Has("heights")) {
        // A cell size without heights would have no effect, so it is reported instead of being
        // silently ignored.
        if (reader.Raw().contains("cellSize")) reader.Fail("cellSize", "only used with \"heights\"");
        return;
    }
    if (bounded()) reader.Fail("size", "a height field takes its size from \"heights\" and \"cellSize\"");
    // Written as a negated comparison so that NaN is refused too.
    if (!(cellSize > 0)) reader.Fail("cellSize", "must be positive");
    const Json& rows = reader.Raw()["heights"];
    std::vector<std::vector<float>> grid;
    if (!rows.is_array() || rows.size() < 2) reader.Fail("heights", "expected an array of at least 2 rows");
    for (const Json& row : rows) {
        if (!row.is_array() || row.size() < 2) reader.Fail("heights", "each row must be an array of at least 2 numbers");
        if (!grid.empty() && row.size() != grid[0].size()) reader.Fail("heights", "rows differ in length");
        std::vector<float> values;
        for (const Json& v : row) {
            if (!v.is_number()) reader.Fail("heights", "expected numbers");
            values.push_back(v.get<float>());
        }
        grid.push_back(std::move(values));
    }
    heights_ = HeightField(std::move(grid), cellSize);
}

bool GroundCollider::RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    Vector3 o = Origin();
    if (!heights_.empty()) {
        // Only the origin is shifted. Without rotation or scale the distance and normal are the
        // same in both frames and need no conversion back.
        Ray local{ray.origin - o, ray.direction};
        return heights_.Raycast(local, maxDistance, distance, normal);
    }
    // Also keeps a level ray, whose direction.y is 0, from reaching the division. From 10 above
    // the plane with direction.y = -0.5, t is 20.
    if (ray.origin.y < o.y || ray.direction.y >= 0) return false;
    float t = (o.y - ray.origin.y) / ray.direction.y;
    if (t > maxDistance) return false;
    Vector3 p = ray.GetPoint(t);
    if (bounded() && (std::fabs(p.x - o.x) > size_.x / 2 || std::fabs(p.z - o.z) > size_.y / 2)) return false;
    distance = t;
    normal = Vector3::Up();
    return true;
}

bool GroundCollider::OverlapsBox(const OrientedBox& box) const {
    Vector3 o = Origin();
    if (heights_.empty()) {
        // The column below the plane, cut off just under the box so the numbers stay small.
        float reach = box.half.Magnitude();
        // The box reaches no lower than center.y - reach, and the extra 1 keeps the column from
        // being flat. For ground at 0, a box centred at y = 3 with reach 2 gives bottom = -1; one
        // centred at y = -10 gives -13.
        float bottom = std::min(o.y, box.center.y - reach) - 1;
        OrientedBox column;
        column.half.y = (o.y - bottom) / 2;
        column.center = {o.x, o.y - column.half.y, o.z};
        if (bounded()) {
            column.half.x = size_.x / 2;
            column.half.z = size_.y / 2;
        } else {
            // Endless ground has no sides, so the column follows the box and is wider than its
            // reach; the box can then only be separated from it by height.
            column.center.x = box.center.x;
            column.center.z = box.center.z;
            column.half.x = column.half.z = reach + 1;
        }
        return column.Overlaps(box);
    }
    // Uneven ground: any corner or the centre of the box below the surface.
    Vector3 unused;
    // Points off the grid have infinite distance, so they never count as touching.
    if (PointDistance(box.center, unused) <= 0) return true;
    for (int i = 0; i < 8; ++i)
        if (PointDistance(box.Corner(i), unused) <= 0) return true;
    return false;
}

}  // namespace engine

/*
 * Ray, distance and overlap tests for a box turned freely in space. ToLocal turns most questions
 * into ones about an axis-aligned box at the origin, and results return to world space as
 * multiples of `axis`. Nearest searches a segment with SignedDistance, while Overlaps compares two
 * boxes in the first one's frame. All of it relies on the axes being unit length and orthogonal.
 */
#include "engine/physics/OrientedBox.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
float Get(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
}  // namespace

Vector3 OrientedBox::ToLocal(Vector3 p) const {
    Vector3 d = p - center;
    // For unit, orthogonal axes three dot products undo the rotation; no inverse matrix is needed.
    return {Vector3::Dot(d, axis[0]), Vector3::Dot(d, axis[1]), Vector3::Dot(d, axis[2])};
}

Vector3 OrientedBox::Corner(int index) const {
    Vector3 p = center;
    // Bit i chooses the side along axis i: index 5 (binary 101) is +x, -y, +z.
    for (int i = 0; i < 3; ++i) p += axis[i] * (((index >> i) & 1) ? Get(half, i) : -Get(half, i));
    return p;
}

bool OrientedBox::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    Vector3 o = ToLocal(ray.origin);
    Vector3 d{Vector3::Dot(ray.direction, axis[0]), Vector3::Dot(ray.direction, axis[1]),
              Vector3::Dot(ray.direction, axis[2])};
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float oi = Get(o, i), di = Get(d, i), hi = Get(half, i);
        if (std::fabs(oi) > hi) inside = false;
        if (std::fabs(di) < 1e-9f) {
            if (std::fabs(oi) > hi) return false;
            continue;
        }
        // The ray is within this pair of faces from t1 to t2, and inside the box where all three
        // ranges overlap. For half extent 1, starting at -5 and heading along +x, the range is 4
        // to 6.
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
        }
        if (t2 < tExit) tExit = t2;
        if (tEnter > tExit) return false;
    }
    // A negative tEnter here means the box lies behind the ray.
    if (inside || enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
    distance = tEnter;
    // A ray moving along +axis enters through the face on the minus side, and the reverse.
    normal = axis[enterAxis] * (Get(d, enterAxis) > 0 ? -1.0f : 1.0f);
    return true;
}

float OrientedBox::SignedDistance(Vector3 p, Vector3& normal) const {
    Vector3 l = ToLocal(p);
    float q[3], sign[3];
    for (int i = 0; i < 3; ++i) {
        q[i] = std::fabs(Get(l, i)) - Get(half, i);
        sign[i] = Get(l, i) < 0 ? -1.0f : 1.0f;
    }
    // The vector from the nearest surface point to `p`. For a cube of half extent 1, local (4, 5,
    // 0) gives q = {3, 4, -1} and distance 5. At least one q is positive, so there is a direction
    // to normalise.
    if (q[0] > 0 || q[1] > 0 || q[2] > 0) {
        Vector3 out;
        for (int i = 0; i < 3; ++i) out += axis[i] * (std::max(q[i], 0.0f) * sign[i]);
        float d = out.Magnitude();
        normal = out / d;
        return d;
    }
    // Inside: the nearest face is the one with the smallest remaining depth.
    int face = 0;
    // The depths are negative, so the largest is the shallowest. With half extents (1, 2, 3),
    // local (0, 1.5, 0) gives {-1, -0.5, -3} and the y face.
    for (int i = 1; i < 3; ++i)
        if (q[i] > q[face]) face = i;
    normal = axis[face] * sign[face];
    return q[face];
}

Contact OrientedBox::Nearest(const Segment& s) const {
    Vector3 at;
    Vector3 unused;
    // The signed distance to a convex shape is convex along a segment.
    s.Minimize([&](Vector3 p) { return SignedDistance(p, unused); }, at);
    Contact c;
    c.distance = SignedDistance(at, c.normal);
    // Holds inside the box too: a negative distance moves the point outward along the normal.
    c.point = at - c.normal * c.distance;
    return c;
}

Vector3 OrientedBox::UppermostFaceNormal(Vector3 surfacePoint) const {
    Vector3 l = ToLocal(surfacePoint);
    Vector3 best;
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        float li = Get(l, i);
        // Skips faces the point is not on, within a tolerance of 1e-3. A point on the top edge of
        // an upright box passes for both a side and the top, and the top wins with n.y = 1.
        if (std::fabs(li) < Get(half, i) - 1e-3f) continue;
        Vector3 n = axis[i] * (li < 0 ? -1.0f : 1.0f);
        if (!found || n.y > best.y) best = n;
        found = true;
    }
    if (found) return best;
    Vector3 n;
    // No face is close enough, so the point is well inside and the nearest face decides.
    SignedDistance(surfacePoint, n);
    return n;
}

bool OrientedBox::Overlaps(const OrientedBox& o) const {
    // After Gottschalk et al.: project both boxes on each face axis and each edge-cross axis.
    float R[3][3], AbsR[3][3];
    constexpr float kEps = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(axis[i], o.axis[j]);
            // When edges are parallel their cross product vanishes and both sides of the edge test
            // are near zero; the small addition stops rounding from reporting a gap there.
            AbsR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    Vector3 tw = o.center - center;
    float t[3] = {Vector3::Dot(tw, axis[0]), Vector3::Dot(tw, axis[1]), Vector3::Dot(tw, axis[2])};
    float a[3] = {half.x, half.y, half.z}, b[3] = {o.half.x, o.half.y, o.half.z};
    for (int i = 0; i < 3; ++i) {
        float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        // Touching counts as overlap: with aligned boxes of half extent 1, an offset of 2 passes
        // and 2.5 separates them.
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        // The offset is known in this box's axes, so R carries it onto the other box's axis.
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The cross product is perpendicular to both edges, so only the other two extents of
            // each box contribute. It is not normalised, which is fine because both sides scale
            // alike.
            float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace engine

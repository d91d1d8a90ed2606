/*
 * Builds, combines and applies the matrices that carry world points towards the screen. The
 * factories start from the identity that a new Matrix4x4 holds and overwrite the entries they
 * need, so they rely on that default. A view matrix goes on the right of a projection, and
 * MultiplyPoint then performs the divide by w that the affine variants skip.
 */
#include "engine/render/Matrix4x4.h"

namespace engine {

// The quaternion must have unit length, or the upper 3x3 part is no pure rotation. Each scale
// factor multiplies a whole column, so scaling acts before rotation.
Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r.m[0][0] = (1 - 2 * (y * y + z * z)) * s.x;
    r.m[0][1] = 2 * (x * y - z * w) * s.y;
    r.m[0][2] = 2 * (x * z + y * w) * s.z;
    r.m[1][0] = 2 * (x * y + z * w) * s.x;
    r.m[1][1] = (1 - 2 * (x * x + z * z)) * s.y;
    r.m[1][2] = 2 * (y * z - x * w) * s.z;
    r.m[2][0] = 2 * (x * z - y * w) * s.x;
    r.m[2][1] = 2 * (y * z + x * w) * s.y;
    r.m[2][2] = (1 - 2 * (x * x + y * y)) * s.z;
    r.m[0][3] = p.x;
    r.m[1][3] = p.y;
    r.m[2][3] = p.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

// Needs a non-zero aspect and two different distances. With 90 degrees, aspect 1, near 1 and far
// 3, `f` is 1 and the third row is 0, 0, -2, -3: a point at z = -1 gets z/w = -1/1, one at z = -3
// gets 3/3, the two ends of the depth range.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    r.m[2][2] = (zFar + zNear) / (zNear - zFar);
    r.m[2][3] = 2 * zFar * zNear / (zNear - zFar);
    // Puts the view-axis depth, -z, into w; the identity's corner 1 must be cleared, or it would
    // be added to that depth.
    r.m[3][2] = -1;
    r.m[3][3] = 0;
    return r;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
    // The inverse of a rigid placement is its transposed rotation after the negated translation;
    // the third row is negated to turn the camera's forward into -z.
    Matrix4x4 rot = TRS({}, rotation, {1, 1, 1});
    Matrix4x4 v;
    for (int row = 0; row < 3; ++row) {
        float sign = row == 2 ? -1.0f : 1.0f;
        // A column of `rot` is one camera axis in world space. For an unrotated camera at (0, 0,
        // -10) the third row becomes 0, 0, -1, -10, so the world origin lands at z = -10, ten
        // units in front.
        Vector3 axis{rot.m[0][row], rot.m[1][row], rot.m[2][row]};
        v.m[row][0] = sign * axis.x;
        v.m[row][1] = sign * axis.y;
        v.m[row][2] = sign * axis.z;
        v.m[row][3] = -sign * Vector3::Dot(axis, position);
    }
    return v;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    return View(eye, Quaternion::LookRotation(target - eye, up));
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
            m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

// Cofactors of the 2x2 minors, shared between the determinant and the inverse.
namespace {
// The s values come from the top two rows and the c values from the bottom two, both numbered by
// column pair: 01, 02, 03, 12, 13, 23. The determinant multiplies each s by the c of the two
// remaining columns, so their indices add up to 5.
struct Minors {
    float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
    explicit Minors(const float (&a)[4][4]) {
        s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
        s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
        s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
        s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
        s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
        s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
        c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
        c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
        c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
        c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
        c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
        c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    }
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};
}  // namespace

float Matrix4x4::determinant() const { return Minors(m).Determinant(); }

Matrix4x4 Matrix4x4::inverse() const {
    Minors k(m);
    float det = k.Determinant();
    Matrix4x4 r;
    // The limit is absolute: a uniform scale of 0.00005 has a determinant near 1.25e-13 and gives
    // zeros too. The fill is needed because `r` starts as the identity.
    if (std::fabs(det) < 1e-12f) {
        for (auto& row : r.m)
            for (auto& v : row) v = 0;
        return r;
    }
    float d = 1.0f / det;
    const auto& a = m;
    r.m[0][0] = (a[1][1] * k.c5 - a[1][2] * k.c4 + a[1][3] * k.c3) * d;
    r.m[0][1] = (-a[0][1] * k.c5 + a[0][2] * k.c4 - a[0][3] * k.c3) * d;
    r.m[0][2] = (a[3][1] * k.s5 - a[3][2] * k.s4 + a[3][3] * k.s3) * d;
    r.m[0][3] = (-a[2][1] * k.s5 + a[2][2] * k.s4 - a[2][3] * k.s3) * d;
    r.m[1][0] = (-a[1][0] * k.c5 + a[1][2] * k.c2 - a[1][3] * k.c1) * d;
    r.m[1][1] = (a[0][0] * k.c5 - a[0][2] * k.c2 + a[0][3] * k.c1) * d;
    r.m[1][2] = (-a[3][0] * k.s5 + a[3][2] * k.s2 - a[3][3] * k.s1) * d;
    r.m[1][3] = (a[2][0] * k.s5 - a[2][2] * k.s2 + a[2][3] * k.s1) * d;
    r.m[2][0] = (a[1][0] * k.c4 - a[1][1] * k.c2 + a[1][3] * k.c0) * d;
    r.m[2][1] = (-a[0][0] * k.c4 + a[0][1] * k.c2 - a[0][3] * k.c0) * d;
    r.m[2][2] = (a[3][0] * k.s4 - a[3][1] * k.s2 + a[3][3] * k.s0) * d;
    r.m[2][3] = (-a[2][0] * k.s4 + a[2][1] * k.s2 - a[2][3] * k.s0) * d;
    r.m[3][0] = (-a[1][0] * k.c3 + a[1][1] * k.c1 - a[1][2] * k.c0) * d;
    r.m[3][1] = (a[0][0] * k.c3 - a[0][1] * k.c1 + a[0][2] * k.c0) * d;
    r.m[3][2] = (-a[3][0] * k.s3 + a[3][1] * k.s1 - a[3][2] * k.s0) * d;
    r.m[3][3] = (a[2][0] * k.s3 - a[2][1] * k.s1 + a[2][2] * k.s0) * d;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    // Avoids dividing by zero in the camera's own plane. A clearly negative w is kept, so a point
    // behind a perspective camera comes out mirrored in x and y.
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

}  // namespace engine

/*
 * Builds quaternions from angles, axes or look directions, turns them back into Euler angles,
 * blends them, and parses colour text. Euler multiplies three AngleAxis results and EulerAngles
 * undoes exactly that order, so the two must change together. The functions work only on their
 * arguments and constant tables.
 */
#include "engine/core/Math.h"

#include <cctype>
#include <cstring>
#include <string>

namespace engine {

// Works with half the angle: 90 degrees about Y gives (0, 0.707, 0, 0.707). The axis may have any
// length that Normalized does not turn into zero.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
    Quaternion qx = AngleAxis(d.x, {1, 0, 0});
    Quaternion qy = AngleAxis(d.y, {0, 1, 0});
    Quaternion qz = AngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): Y * X * Z composition.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push this slightly past 1 or -1, where asin would return NaN.
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ax = std::asin(sinX);
    float ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    // Lifts negative angles by a full turn, so -30 reads back as 330.
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(ax * Mathf::Rad2Deg), wrap(ay * Mathf::Rad2Deg), wrap(az * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-12f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // Up is parallel to forward here, as when looking straight up with the default up, so the
    // cross product gives no direction and X serves as right.
    if (r.SqrMagnitude() < 1e-12f) r = {1, 0, 0};
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times one quaternion component, chosen to be well away from
    // zero. Looking along +X gives trace 1, s = 2.83 and y = w = 0.707.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        // Looking along -Z lands here: the diagonal is -1, 1, -1, so s = 4, y = 1 and w = 0.
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating all four parts leaves the rotation unchanged, so flipping b makes the blend take
    // the shorter way round.
    if (cosom < 0) { b = {-b.x, -b.y, -b.z, -b.w}; cosom = -cosom; }
    float s0 = 1 - t, s1 = t;
    // For nearly equal rotations sinom approaches zero, so the linear weights are kept and the
    // normalisation below restores unit length.
    if (cosom < 0.9995f) {
        float omega = std::acos(cosom), sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    Quaternion q{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

bool Color::Parse(const char* text, Color& out) {
    if (!text) return false;
    std::string s(text);
    struct Named { const char* name; Color c; };
    static const Named names[] = {{"white", White()},  {"black", Black()},       {"red", {1, 0, 0}},
                                  {"green", {0, 1, 0}}, {"blue", {0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f}},
                                  {"clear", Clear()},   {"grey", {0.5f, 0.5f, 0.5f}}, {"gray", {0.5f, 0.5f, 0.5f}},
                                  {"orange", {1, 0.65f, 0}}, {"cyan", {0, 1, 1}}, {"magenta", {1, 0, 1}}};
    for (auto& n : names)
        if (s == n.name) { out = n.c; return true; }
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // stoi would accept "1g" as 1, so every digit is checked first. out is written only on
    // success.
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return true;
}

}  // namespace engine

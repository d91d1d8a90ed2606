// Vectors, quaternions, colours and rectangles, plus the numeric helpers every rule leans on
// (halves-to-even rounding, approximate comparison). Plain value types, no allocation.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Two floats, zero by default. Equality is exact, so computed values need Mathf::Approximately on
// each component for a tolerant test.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root when comparing lengths, but the limit must be squared too: a length of
    // 1e-6 becomes 1e-12, as in LookRotation.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Vectors no longer than 1e-6 give the zero vector instead of a division by almost nothing, so
    // callers that need a direction must test for zero.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-6f ? *this / m : Vector3{};
    }
    Vector3 Scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: Cross(Up, Forward) is Right, and swapping them gives
    // -Right.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // t is not clamped, unlike in Mathf::Lerp: t = 2 goes as far beyond b as b is from a.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

// Unit quaternion; Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    Vector3 EulerAngles() const;
    // Negating only the vector part inverts a rotation just for unit length; other quaternions
    // would also need dividing by their squared length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    // In a * b, b acts first and a second, so swapping the factors generally gives another
    // rotation. Euler relies on this.
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates v with two cross products instead of building a matrix; assumes unit length. For 90
    // degrees about Y and v = (0, 0, 1), t is (1.41, 0, 0), v + t * w is (1, 0, 1), and the last
    // term (0, 0, -1) leaves (1, 0, 0).
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares the stored numbers, so q and its negation differ here although they rotate alike.
    bool operator==(const Quaternion&) const = default;
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised
    // distance is a true length only while direction has unit length; negative values give points
    // behind the origin.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Color {
    // The default is opaque white, so a Color that is never set leaves what it multiplies
    // unchanged.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    // "#RRGGBB" or "#RRGGBBAA", or a few names ("red", "white"...); false when unreadable.
    static bool Parse(const char* text, Color& out);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // The low edges are inside and the high edges outside, so neighbours sharing an edge do not
    // both claim a point: a 10 by 10 rect at the origin holds (0, 0) but not (10, 5). Zero or
    // negative sizes contain nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Expects lo <= hi; with the bounds reversed the result is at most hi, since the upper limit is
// applied last.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Clamps t first, so the result stays between a and b; use LerpUnclamped to go past the ends.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// True when the two floats differ by less than a relative epsilon (with a floor near zero).
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value: 1000000 and 1000000.5 pass, as 0.5 is below 1,
    // while 0 and 1e-7 do not. The tiny floor lets 0 equal 0 under the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
}
// Rounds to the nearest integer, halves to the even neighbour (banker's rounding).
inline double RoundHalfEven(double v) { return std::nearbyint(v); }
// 2.5 gives 2 and 3.5 gives 4. nearbyint follows the current floating-point rounding mode, so this
// relies on the default one; the result must fit an int.
inline int RoundToIntHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace Mathf

}  // namespace engine

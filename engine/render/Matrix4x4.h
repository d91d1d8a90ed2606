// A 4x4 matrix for cameras and projection. Column vectors: a point is transformed as M * p, so
// A * B applies B first. Stored row by row: m[row][col]. The projection follows the usual OpenGL
// convention (camera space looks down -z, clip space -w..w on every axis).
#pragma once
#include "engine/core/Math.h"

namespace engine {

// A homogeneous point or a clip-space vertex.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    // Translation * rotation * scale: places an object with this local placement.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Scale(Vector3 scale);
    // Vertical field of view in degrees; maps camera space (looking down -z) to clip space.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // World to camera space for a camera at `position` turned by `rotation`; the camera's forward
    // (+z in the world) becomes -z, as the projection expects.
    static Matrix4x4 View(Vector3 position, Quaternion rotation);
    // The view of a camera at `eye` looking at `target`.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::Up());

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // The general inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    // Full transform with the perspective divide by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform (ignores the bottom row): faster for TRS and view matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Rotation and scale only (no translation).
    Vector3 MultiplyVector(Vector3 v) const;
    bool operator==(const Matrix4x4&) const = default;
};

}  // namespace engine

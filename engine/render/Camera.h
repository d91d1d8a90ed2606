// A perspective camera. It looks along its transform's forward (+z); the world is drawn through
// Camera::main().
//
// Coordinate conventions:
//   viewport  x, y in 0..1, origin bottom-left, y up; z = distance in front of the camera along
//             its view axis (negative behind it).
//   screen    pixels of the Screen (Screen::Current()), origin BOTTOM-left, y up, as in the usual
//             engines; z as for the viewport. Input and UI use top-left pixels with y down:
//             convert with Camera::FlipY(p, screenHeight) in either direction.
// The aspect ratio follows the screen unless SetAspect fixed it.
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

class World;

// A camera's matrices and pixel size taken at one moment: projects the many points of one frame
// (a health bar over every unit) with exactly the arithmetic of Camera::WorldToViewportPoint, which
// would build both matrices again for each point. Taken again whenever the camera, its transform or
// the screen may have changed.
struct CameraProjection {
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
    float pixelWidth = 0;
    float pixelHeight = 0;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* kTypeName = "Camera";

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0;  // ordering among cameras; informational for the single-camera renderer
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    // First enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
    static Camera* main();
    static Camera* mainIn(World& world);
    // Enabled cameras of the current world, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    static std::vector<Camera*> allCamerasIn(World& world);
    // Converts between top-left (UI, Input) and bottom-left (camera) pixel coordinates.
    static Vector2 FlipY(Vector2 p, float screenHeight) { return {p.x, screenHeight - p.y}; }

    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }
    int pixelWidth() const;
    int pixelHeight() const;

    // World to camera space (right-handed, looking down -z); the transform's scale is ignored.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    Matrix4x4 projectionMatrix() const;
    // Both matrices and the pixel size as they are now.
    CameraProjection Projection() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // `v.z` is the distance in front of the camera at which the point lies.
    Vector3 ViewportToWorldPoint(Vector3 v) const;
    Vector3 ScreenToWorldPoint(Vector3 s) const;
    // A ray from the near plane through the point, away from the camera.
    Ray ViewportPointToRay(Vector2 v) const;
    Ray ScreenPointToRay(Vector2 screenPixelsBottomLeft) const;

    void Load(const JsonReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float aspect_ = 0;  // 0: from the screen
};

}  // namespace engine

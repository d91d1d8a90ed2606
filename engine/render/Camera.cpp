/*
 * Keeps a list of enabled cameras per world and converts points between world, viewport and screen
 * space. OnEnable and OnDisable maintain the list that the main and allCameras lookups read. World
 * to screen goes through the view and projection matrices held in a CameraProjection; the way back
 * is computed from field of view and aspect, without inverting a matrix. Viewport x and y run from
 * 0 to 1 across the view, and z is the distance ahead of the camera both ways.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
// The enabled cameras of one world, in enable order.
struct CameraList {
    // These pointers own nothing, so a camera has to leave through OnDisable before it is
    // destroyed.
    std::vector<Camera*> cameras;
};
}  // namespace

Camera* Camera::main() { return World::HasCurrent() ? mainIn(World::Current()) : nullptr; }

// The first enabled camera with the tag wins; without one, the camera enabled earliest stands in.
// Null means that none is enabled.
Camera* Camera::mainIn(World& world) {
    auto& list = world.Subsystem<CameraList>().cameras;
    for (Camera* c : list)
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return list.empty() ? nullptr : list.front();
}

std::vector<Camera*> Camera::allCameras() {
    return World::HasCurrent() ? allCamerasIn(World::Current()) : std::vector<Camera*>{};
}

// Returns a copy, so a caller can enable or disable cameras while walking it.
std::vector<Camera*> Camera::allCamerasIn(World& world) { return world.Subsystem<CameraList>().cameras; }

void Camera::OnEnable() {
    auto& list = World::Current().Subsystem<CameraList>().cameras;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    auto& list = World::Current().Subsystem<CameraList>().cameras;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Camera::Load(const JsonReader& r) {
    r.Read("fieldOfView", fieldOfView);
    r.Read("nearClipPlane", nearClipPlane);
    r.Read("farClipPlane", farClipPlane);
    r.Read("depth", depth);
    r.Read("backgroundColor", backgroundColor);
    // Half the angle goes into a tangent, which is 0 at 0 degrees and has no finite value at 180.
    if (fieldOfView <= 0 || fieldOfView >= 180) r.Fail("fieldOfView", "must be between 0 and 180 degrees");
    if (nearClipPlane <= 0) r.Fail("nearClipPlane", "must be positive");
    // Compared after all reads, so a near plane given alone is checked against the far plane's
    // existing value.
    if (farClipPlane <= nearClipPlane) r.Fail("farClipPlane", "must be beyond the near plane");
}

int Camera::pixelWidth() const { return Screen::Current().width; }
int Camera::pixelHeight() const { return Screen::Current().height; }

float Camera::aspect() const {
    // A positive aspect_ overrides the screen's ratio. A screen height of 0 gives 1 instead of a
    // division by zero.
    if (aspect_ > 0) return aspect_;
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // View space looks along -z while the camera's own frame looks along +z, hence the flipped z
    // when there is no transform.
    return t ? Matrix4x4::View(t->position(), t->rotation()) : Matrix4x4::Scale({1, 1, -1});
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

CameraProjection Camera::Projection() const {
    return {worldToCameraMatrix(), projectionMatrix(), static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
}

Vector3 CameraProjection::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCamera.MultiplyPoint3x4(world);
    Vector4 clip = projection * Vector4{view.x, view.y, view.z, 1};
    // A point in the camera's own plane has no projection; keep it finite.
    float w = std::fabs(clip.w) > 1e-6f ? clip.w : (clip.w < 0 ? -1e-6f : 1e-6f);
    // After the division the view spans -1 to 1, which is mapped to 0 to 1, so the centre lands on
    // 0.5. Negating view.z makes points ahead positive and points behind the camera negative.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

Vector3 CameraProjection::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth, v.y * pixelHeight, v.z};
}

// Builds both matrices on each call; to convert many points, take one Projection() and reuse it.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return Projection().WorldToViewportPoint(world); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return Projection().WorldToScreenPoint(world); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    // At distance v.z half the view's height is v.z * tanHalf. With a 90 degree field of view, v.z
    // = 10 and v.y = 1, the local y is (2 - 1) * 10 * 1 = 10, the top edge.
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // In the camera's own frame (forward +z) the point sits `v.z` ahead, offset on the view plane.
    Vector3 local{(2 * v.x - 1) * v.z * tanHalf * aspect(), (2 * v.y - 1) * v.z * tanHalf, v.z};
    const Transform* t = transform();
    return t ? t->position() + t->rotation() * local : local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    // A size of 0 is raised to 1 to keep the divisions finite.
    float w = static_cast<float>(std::max(pixelWidth(), 1)), h = static_cast<float>(std::max(pixelHeight(), 1));
    return ViewportToWorldPoint({s.x / w, s.y / h, s.z});
}

Ray Camera::ViewportPointToRay(Vector2 v) const {
    // The ray starts on the near plane, not at the eye, so it skips what is too close to be drawn.
    // Without a transform the eye is the origin, which matches the untransformed point returned
    // here.
    Vector3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    Vector3 eye = transform() ? transform()->position() : Vector3{};
    return {onNear, (onNear - eye).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
    float w = static_cast<float>(std::max(pixelWidth(), 1)), h = static_cast<float>(std::max(pixelHeight(), 1));
    return ViewportPointToRay({s.x / w, s.y / h});
}

}  // namespace engine

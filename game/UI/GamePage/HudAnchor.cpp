#include "game/UI/GamePage/HudAnchor.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Quillmoor::Lanefall {

bool HudAnchor::InView(const engine::Camera& camera, engine::Vector3 world) {
    const engine::Vector3 v = camera.WorldToViewportPoint(world);
    return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

// The camera's screen points and the canvas geometry both count pixels from the bottom-left corner,
// so the canvas point is the offset from the canvas pivot divided by the canvas scale.
engine::Vector2 HudAnchor::CanvasPoint(const engine::Camera& camera, const engine::RectTransform& canvas, engine::Vector3 world) {
    const engine::Vector3 screen = camera.WorldToScreenPoint(world + kOffset);
    const engine::Vector2 size{static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight())};
    const engine::RectGeometry geometry = canvas.Geometry(size);
    const float sx = geometry.scale.x != 0 ? geometry.scale.x : 1.0f;
    const float sy = geometry.scale.y != 0 ? geometry.scale.y : 1.0f;
    return {(screen.x - geometry.pivotPixels.x) / sx, (screen.y - geometry.pivotPixels.y) / sy};
}

}  // namespace Quillmoor::Lanefall

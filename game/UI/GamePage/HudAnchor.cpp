#include "game/UI/GamePage/HudAnchor.h"

namespace Quillmoor::Lanefall {

// The camera's screen points and the canvas geometry both count pixels from the bottom-left corner,
// so the canvas point is the offset from the canvas pivot divided by the canvas scale.
HudAnchor::HudAnchor(const engine::Camera& camera, const engine::RectTransform& canvas) : _projection(camera.Projection()) {
    const engine::RectGeometry geometry = canvas.Geometry({_projection.pixelWidth, _projection.pixelHeight});
    _canvasPivot = geometry.pivotPixels;
    _canvasScale = {geometry.scale.x != 0 ? geometry.scale.x : 1.0f, geometry.scale.y != 0 ? geometry.scale.y : 1.0f};
}

bool HudAnchor::InView(engine::Vector3 world) const {
    const engine::Vector3 v = _projection.WorldToViewportPoint(world);
    return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

engine::Vector2 HudAnchor::CanvasPoint(engine::Vector3 world) const {
    const engine::Vector3 screen = _projection.WorldToScreenPoint(world + kOffset);
    return {(screen.x - _canvasPivot.x) / _canvasScale.x, (screen.y - _canvasPivot.y) / _canvasScale.y};
}

}  // namespace Quillmoor::Lanefall

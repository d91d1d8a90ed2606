// Where the floating parts of the HUD sit over a battle object: a point a little right of and above
// the object's origin, seen by the gameplay camera and taken into the UI canvas's own units.
#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class HudAnchor {
public:
    // Over the head of a unit of the usual size, slightly off its centre line.
    static constexpr engine::Vector3 kOffset{0.2f, 2.0f, 0.0f};

    // In front of the camera and strictly inside its viewport.
    static bool InView(const engine::Camera& camera, engine::Vector3 world);
    // The canvas-local point (canvas units from the canvas's pivot, y up) over `world`.
    static engine::Vector2 CanvasPoint(const engine::Camera& camera, const engine::RectTransform& canvas, engine::Vector3 world);
};

}  // namespace Quillmoor::Lanefall

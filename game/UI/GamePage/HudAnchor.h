// Where the floating parts of the HUD sit over a battle object: a point a little right of and above
// the object's origin, seen by the gameplay camera and taken into the UI canvas's own units.
//
// One HudAnchor is taken per frame: the camera's matrices and the canvas's placement are the same
// for every unit, so they are read once instead of once per bar (each read builds two matrices and
// walks the canvas's components).
#pragma once
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Quillmoor::Lanefall {

class HudAnchor {
public:
    // Over the head of a unit of the usual size, slightly off its centre line.
    static constexpr engine::Vector3 kOffset{0.2f, 2.0f, 0.0f};

    // The camera and the canvas as they are now.
    HudAnchor(const engine::Camera& camera, const engine::RectTransform& canvas);

    // In front of the camera and strictly inside its viewport.
    bool InView(engine::Vector3 world) const;
    // The canvas-local point (canvas units from the canvas's pivot, y up) over `world`.
    engine::Vector2 CanvasPoint(engine::Vector3 world) const;

private:
    engine::CameraProjection _projection;
    engine::Vector2 _canvasPivot;
    engine::Vector2 _canvasScale;
};

}  // namespace Quillmoor::Lanefall

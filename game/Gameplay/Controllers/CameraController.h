// The battle camera. Its gestures and moves arrive with the camera control; the match flow already
// asks it for the opening and closing moves.
#pragma once
#include "game/Core/IController.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

class Temple;

class CameraController : public IController {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    void ResetAll() override {}
    // The camera's closing move for a match end (none yet).
    void MoveCameraAtMatchEnd(Common::MatchEndType) {}
    // Points the camera at the local player's temple when the battle scene is ready. No camera
    // control is built yet, so this does nothing.
    void SetPlayerCamera(Temple&) {}
};

}  // namespace Quillmoor::Lanefall

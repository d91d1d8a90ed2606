// The battle camera. Its gestures and moves arrive with the camera control; the match end asks it
// for a closing move already.
#pragma once
#include "Core/IController.h"
#include "Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

class CameraController : public IController {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    void ResetAll() override {}
    // The camera's closing move for a match end (none yet).
    void MoveCameraAtMatchEnd(Common::MatchEndType) {}
};

}  // namespace Quillmoor::Lanefall

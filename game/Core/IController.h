// A gameplay controller, owned and ticked by the gameplay manager. ResetAll forgets everything that
// belonged to the last match.
#pragma once

namespace Quillmoor::Lanefall {

class IController {
public:
    virtual ~IController() = default;
    virtual void Init() = 0;
    virtual void Update() = 0;
    virtual void Dispose() = 0;
    virtual void ResetAll() = 0;
};

}  // namespace Quillmoor::Lanefall

// The life cycle of every long-lived manager: Init once after all services exist, Update once per
// frame, Dispose at shutdown.
#pragma once

namespace Quillmoor::Lanefall {

class IService {
public:
    virtual ~IService() = default;
    virtual void Init() = 0;
    virtual void Update() = 0;
    virtual void Dispose() = 0;
};

}  // namespace Quillmoor::Lanefall

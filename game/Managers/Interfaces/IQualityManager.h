// Graphics quality for the device and the loaded scene.
#pragma once
#include "game/Settings/Enumerators.h"
#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class IQualityManager : public IService {
public:
    virtual Common::QualityLevel QualityLevel() const = 0;
    virtual void SetQualityLevel(Common::QualityLevel qualityLevel) = 0;
};

}  // namespace Quillmoor::Lanefall

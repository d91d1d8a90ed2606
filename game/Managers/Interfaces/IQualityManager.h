// Graphics quality for the device and the loaded scene.
#pragma once
#include <map>

#include "game/Core/IService.h"
#include "game/Model/QualityData.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

class IQualityManager : public IService {
public:
    // Every level's record; Recommend holds the record of the level detected for this device.
    virtual const std::map<Common::QualityLevel, QualityData>& QualityModifications() const = 0;
    // The level last set (Recommend when it follows the device).
    virtual Common::QualityLevel QualityLevel() const = 0;
    // Applies the level's record to the engine and to the loaded scene, and keeps the level.
    virtual void SetQualityLevel(Common::QualityLevel qualityLevel) = 0;
    // The level Recommend stands for on this device (Low, High or Ultra).
    virtual Common::QualityLevel RecommendedLevel() const = 0;
};

}  // namespace Quillmoor::Lanefall

// The graphics quality level. Choosing a level for the device and applying it to the scene arrive
// with the quality work; the requested level is kept.
#pragma once
#include "game/Managers/Interfaces/IQualityManager.h"

namespace Quillmoor::Lanefall {

class QualityManager : public IQualityManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    Common::QualityLevel QualityLevel() const override { return _qualityLevel; }
    void SetQualityLevel(Common::QualityLevel qualityLevel) override { _qualityLevel = qualityLevel; ++_applied; }
    // How many times a level was set (the scene loads ask for one each).
    int AppliedCount() const { return _applied; }

private:
    Common::QualityLevel _qualityLevel = Common::QualityLevel::Recommend;
    int _applied = 0;
};

}  // namespace Quillmoor::Lanefall

// The graphics quality: the fixed table of levels, the level recommended for the device, and
// applying a level to the engine (shadows, detail effects, vertical-blank wait, the engine preset
// with its render scale, post-processing, the frame rate) and to the loaded scene's
// SceneQualityHelper. Init applies Recommend; once the local data is loaded the player's choice
// (LocalData::qualityLevel) applies; every battle scene load applies the current level again.
#pragma once
#include <map>
#include <vector>

#include "game/Managers/Interfaces/IQualityManager.h"
#include "engine/core/Event.h"
#include "engine/platform/QualitySettings.h"

namespace engine {
class Device;
}

namespace Quillmoor::Lanefall {

class QualityManager : public IQualityManager {
public:
    QualityManager();

    void Init() override;
    void Update() override {}
    void Dispose() override { _dataLoaded.Reset(); }

    const std::map<Common::QualityLevel, QualityData>& QualityModifications() const override { return _qualityModifications; }
    Common::QualityLevel QualityLevel() const override { return _qualityLevel; }
    void SetQualityLevel(Common::QualityLevel qualityLevel) override;
    Common::QualityLevel RecommendedLevel() const override { return _recommendedLevel; }

    // The level for a device: phones by memory alone, other machines by memory, processors and
    // graphics memory.
    static Common::QualityLevel DetectRecommendQuality(const engine::Device& device);
    // The engine presets behind the records' engineQualityLevel, Low to Ultra.
    static std::vector<engine::QualityPreset> EnginePresets();
    // How many times a level was applied (the scene loads ask for one each).
    int AppliedCount() const { return _applied; }

private:
    std::map<Common::QualityLevel, QualityData> _qualityModifications;
    Common::QualityLevel _qualityLevel = Common::QualityLevel::Recommend;
    Common::QualityLevel _recommendedLevel = Common::QualityLevel::High;
    int _applied = 0;
    engine::Subscription _dataLoaded;
};

}  // namespace Quillmoor::Lanefall

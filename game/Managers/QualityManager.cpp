/*
 * Maps a quality level to a record of settings and pushes that record into the engine, the
 * frame-rate target and the open scene's helper. The constructor fills the four fixed levels; Init
 * adds Recommend as a copy of whichever one suits the device. SetQualityLevel is the single path
 * for applying a level, and it falls back to the Recommend entry, so Init has to run before it is
 * called.
 */
#include "game/Managers/QualityManager.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Model/LocalData.h"
#include "game/Tools/SceneQualityHelper.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"

namespace Quillmoor::Lanefall {


namespace {
// Below these a machine is not given the top level.
constexpr int kMobileLowMemoryMb = 4001;
constexpr int kDesktopMemoryMb = 8000;
constexpr int kDesktopProcessors = 4;
constexpr int kDesktopGraphicsMemoryMb = 4000;
}  // namespace

QualityManager::QualityManager() {
    _qualityModifications = {
        {Common::QualityLevel::Low, {false, false, false, false, 0, 30}},
        {Common::QualityLevel::Medium, {true, false, true, false, 1, 30}},
        {Common::QualityLevel::High, {true, false, true, true, 2, 60}},
        {Common::QualityLevel::Ultra, {true, true, true, true, 3, 60}},
    };
}

// The order matters: a record's engineQualityLevel is an index into this list, 0 for Low up to 3
// for Ultra.
std::vector<engine::QualityPreset> QualityManager::EnginePresets() {
    // name, vSyncCount, antiAliasing, shadows, lodBias, renderScale, detailEffects, postProcessing
    return {{"Low", 2, 0, false, 0.4f, 0.5f, false, false},
            {"Medium", 2, 0, true, 0.7f, 0.75f, true, false},
            {"High", 0, 2, true, 1.0f, 1.0f, true, false},
            {"Ultra", 0, 4, true, 1.5f, 1.0f, true, true}};
}

// The limits themselves pass: a phone with 4000 MB gets Low and one with 4001 gets High. A desktop
// gets High at the least, and one value under its limit is enough to keep it from Ultra, so 16000
// MB of memory with 2000 MB of graphics memory is still High.
Common::QualityLevel QualityManager::DetectRecommendQuality(const engine::Device& device) {
    if (device.isMobile()) return device.systemMemorySize() < kMobileLowMemoryMb ? Common::QualityLevel::Low : Common::QualityLevel::High;
    if (device.systemMemorySize() < kDesktopMemoryMb || device.processorCount() < kDesktopProcessors ||
        device.graphicsMemorySize() < kDesktopGraphicsMemoryMb)
        return Common::QualityLevel::High;
    return Common::QualityLevel::Ultra;
}

void QualityManager::Init() {
    auto& world = engine::World::Current();
    // The presets go in first, because applying a level below selects one of them by index.
    world.Subsystem<engine::QualitySettings>().SetLevels(EnginePresets(), 0);
    _recommendedLevel = DetectRecommendQuality(world.Subsystem<engine::Device>());
    _qualityModifications[Common::QualityLevel::Recommend] = _qualityModifications.at(_recommendedLevel);
    SetQualityLevel(Common::QualityLevel::Recommend);
    // The saved choice replaces Recommend once the data arrives; without local data Recommend
    // stays in force.
    _dataLoaded = App::Get<IDataManager>().DataLoadedEvent().Subscribe([this] {
        if (auto data = App::Get<IDataManager>().GetLocalData()) SetQualityLevel(data->qualityLevel);
    });
}

void QualityManager::SetQualityLevel(Common::QualityLevel qualityLevel) {
    auto found = _qualityModifications.find(qualityLevel);
    // A level missing from the table, such as a stale saved number, ends up as Recommend, and that
    // is also what QualityLevel() reports afterwards.
    if (found == _qualityModifications.end()) {
        engine::Log::Warning("Quality: no level " + std::to_string(static_cast<int>(qualityLevel)) + "; the recommended one applies");
        qualityLevel = Common::QualityLevel::Recommend;
        found = _qualityModifications.find(qualityLevel);
    }
    const QualityData& data = found->second;
    _qualityLevel = qualityLevel;
    ++_applied;
    auto& world = engine::World::Current();
    auto& settings = world.Subsystem<engine::QualitySettings>();
    settings.shadows = data.shadows;
    settings.detailEffects = data.particles;
    settings.vSyncCount = data.vsync ? 0 : 2;
    // Selecting the preset brings in its own shadow, detail and wait values, so the record's are
    // written again after it.
    settings.SetQualityLevel(data.engineQualityLevel, true);
    // The preset's own values agree with the record's; the record has the last word.
    settings.shadows = data.shadows;
    settings.detailEffects = data.particles;
    settings.vSyncCount = data.vsync ? 0 : 2;
    settings.postProcessing = data.cameraPostProcess;
    world.time().SetTargetFrameRate(data.targetFrameRate);
    // The scene helper is given a concrete level, never Recommend. A scene without a helper is
    // simply skipped.
    const Common::QualityLevel sceneLevel = qualityLevel == Common::QualityLevel::Recommend ? _recommendedLevel : qualityLevel;
    if (SceneQualityHelper* helper = SceneQualityHelper::Instance()) helper->SetQualityLevel(sceneLevel);
}

}  // namespace Quillmoor::Lanefall

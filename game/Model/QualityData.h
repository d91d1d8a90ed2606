// What one graphics quality level turns on. engineQualityLevel is the index of the engine preset
// applied with it (the presets carry the render scale; see QualityManager::EnginePresets).
#pragma once
#include <cstdint>

namespace Quillmoor::Lanefall {

struct QualityData {
    bool shadows = false;
    bool cameraPostProcess = false;
    bool particles = false;
    bool vsync = false;
    std::int32_t engineQualityLevel = 0;
    // The frames per second the level allows (the engine also waits for the vertical blank when
    // vsync is off: every second blank).
    int targetFrameRate = 30;

    bool operator==(const QualityData&) const = default;
};

}  // namespace Quillmoor::Lanefall

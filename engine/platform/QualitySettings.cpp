/*
 * Copies a preset's fields into the public settings, which can then be changed one by one without
 * altering the preset. The constructor and SetLevels both end in SetQualityLevel, so current_ is
 * an index into the present list.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

QualitySettings::QualitySettings() {
    SetLevels({{"Very Low", 0, 0, false, 0.3f, 0.5f, false, false},
               {"Low", 0, 0, false, 0.4f, 0.75f, false, false},
               {"Medium", 1, 0, true, 0.7f, 1, true, false},
               {"High", 1, 2, true, 1.0f, 1, true, false},
               {"Very High", 1, 4, true, 1.5f, 1, true, true},
               {"Ultra", 1, 8, true, 2.0f, 1, true, true}},
              3);
}

QualitySettings& QualitySettings::Current() { return World::Current().Subsystem<QualitySettings>(); }

std::vector<std::string> QualitySettings::names() const {
    std::vector<std::string> out;
    for (auto& level : levels_) out.push_back(level.name);
    return out;
}

bool QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= static_cast<int>(levels_.size())) {
        Log::Warning("SetQualityLevel: no level " + std::to_string(index));
        return false;
    }
    const QualityPreset& level = levels_[static_cast<size_t>(index)];
    current_ = index;
    vSyncCount = level.vSyncCount;
    shadows = level.shadows;
    lodBias = level.lodBias;
    detailEffects = level.detailEffects;
    postProcessing = level.postProcessing;
    // Going from High to Low without this turns shadows off but keeps 2 samples and a render scale
    // of 1.
    if (applyExpensiveChanges) {
        antiAliasing = level.antiAliasing;
        renderScale = level.renderScale;
    }
    return true;
}

// 1.5 gives 1 and 0.1 gives 0.25; NaN fails the comparison and also gives 0.25.
float QualitySettings::ClampedRenderScale() const { return renderScale > 0.25f ? std::min(renderScale, 1.0f) : 0.25f; }

void QualitySettings::SetLevels(std::vector<QualityPreset> levels, int current) {
    levels_ = std::move(levels);
    // One level has to exist, or the clamp below would get an upper bound of -1, under its lower
    // bound.
    if (levels_.empty()) levels_.push_back({"Default", 0, 0, false, 1, 1, true, false});
    SetQualityLevel(std::clamp(current, 0, static_cast<int>(levels_.size()) - 1));
}

}  // namespace engine

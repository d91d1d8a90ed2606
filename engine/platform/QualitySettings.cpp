#include "engine/platform/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

QualitySettings::QualitySettings() {
    SetLevels({{"Very Low", 0, 0, false, 0.3f},
               {"Low", 0, 0, false, 0.4f},
               {"Medium", 1, 0, true, 0.7f},
               {"High", 1, 2, true, 1.0f},
               {"Very High", 1, 4, true, 1.5f},
               {"Ultra", 1, 8, true, 2.0f}},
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
    if (applyExpensiveChanges) antiAliasing = level.antiAliasing;
    return true;
}

void QualitySettings::SetLevels(std::vector<QualityPreset> levels, int current) {
    levels_ = std::move(levels);
    if (levels_.empty()) levels_.push_back({"Default", 0, 0, false, 1});
    SetQualityLevel(std::clamp(current, 0, static_cast<int>(levels_.size()) - 1));
}

}  // namespace engine

// Graphics quality: named levels, each a preset of plain settings the renderer reads every frame.
// A per-world subsystem: QualitySettings::Current(). The current values may also be set one by one.
#pragma once
#include <string>
#include <vector>

namespace engine {

struct QualityPreset {
    std::string name;
    int vSyncCount = 0;    // 0 off, 1 every vertical blank
    int antiAliasing = 0;  // multisample count: 0, 2, 4 or 8
    bool shadows = false;
    float lodBias = 1;     // greater keeps detail further away
};

class QualitySettings {
public:
    // The levels "Very Low", "Low", "Medium", "High", "Very High", "Ultra"; "High" is current.
    QualitySettings();
    static QualitySettings& Current();

    const std::vector<QualityPreset>& levels() const { return levels_; }
    std::vector<std::string> names() const;
    int GetQualityLevel() const { return current_; }
    // Applies level `index`'s preset. Without applyExpensiveChanges the anti-aliasing (which
    // rebuilds render targets) is left as it is. An index out of range changes nothing (false).
    bool SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // Replaces the levels (a game with its own set); the current level is then re-applied.
    void SetLevels(std::vector<QualityPreset> levels, int current);

    int vSyncCount = 0;
    int antiAliasing = 0;
    bool shadows = false;
    float lodBias = 1;

private:
    std::vector<QualityPreset> levels_;
    int current_ = 0;
};

}  // namespace engine

// Graphics quality: named levels, each a preset of plain settings the renderer reads every frame.
// A per-world subsystem: QualitySettings::Current(). The current values may also be set one by one.
// What the windowed renderer does with them: vSyncCount > 0 waits for the vertical blank and the
// Engine paces the loop to (display refresh / vSyncCount) when that is slower than the target
// frame rate; renderScale < 1 draws the world into a smaller target stretched to the screen (the
// UI stays sharp); shadows draws the sprite shadows of shadow casters; detailEffects draws the
// sprites marked as detail (decorative effect layers); postProcessing lays a vignette and a light
// colour grade over the world.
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
    float renderScale = 1;       // the world's resolution as a fraction of the screen's, (0, 1]
    bool detailEffects = true;   // detail sprites (SpriteRenderer::detail) are drawn
    bool postProcessing = false;
};

class QualitySettings {
public:
    // The levels "Very Low", "Low", "Medium", "High", "Very High", "Ultra"; "High" is current.
    QualitySettings();
    static QualitySettings& Current();

    const std::vector<QualityPreset>& levels() const { return levels_; }
    std::vector<std::string> names() const;
    int GetQualityLevel() const { return current_; }
    // Applies level `index`'s preset. Without applyExpensiveChanges the anti-aliasing and the
    // render scale (which rebuild render targets) are left as they are. An index out of range changes nothing (false).
    bool SetQualityLevel(int index, bool applyExpensiveChanges = true);
    // Replaces the levels (a game with its own set); the current level is then re-applied.
    void SetLevels(std::vector<QualityPreset> levels, int current);

    int vSyncCount = 0;
    int antiAliasing = 0;
    bool shadows = false;
    float lodBias = 1;
    float renderScale = 1;
    bool detailEffects = true;
    bool postProcessing = false;

    // renderScale kept within (0.25, 1].
    float ClampedRenderScale() const;

private:
    std::vector<QualityPreset> levels_;
    int current_ = 0;
};

}  // namespace engine

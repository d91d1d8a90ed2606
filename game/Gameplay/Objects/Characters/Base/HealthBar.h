// The bar over a character in the battle: a dark back and a fill whose width and colour follow the
// health, so a crowd can be read from the battle camera. Built from the "HealthBar" template (with
// children "Back" and "Fill"; temples use a larger one); without it there is simply no bar.
// While the in-match HUD floats its own bars over the battle, these are hidden, so an object never
// shows two bars; they go on following the health and come back when the HUD's bars go.
#pragma once
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Quillmoor::Lanefall {

class ILoadObjectsManager;

class HealthBar {
public:
    static constexpr const char* kTemplate = "Prefabs/Gameplay/Markers/HealthBar";
    static constexpr const char* kTempleTemplate = "Prefabs/Gameplay/Markers/TempleHealthBar";

    HealthBar() = default;
    // Places the bar made from `templatePath` under `owner`.
    void Attach(ILoadObjectsManager& loader, engine::Transform& owner, const char* templatePath = kTemplate);
    // Shows `health` of `max`; cheap when nothing changed.
    void Show(int health, int max);
    void Hide();

    // Whether the HUD draws the bars, for the current world (each test's world starts without):
    // hides or shows every bar that is not hidden for good.
    static void SetDrawnByHud(bool drawnByHud);
    static bool DrawnByHud();

private:
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::Transform> _fill;
    engine::Ref<engine::SpriteRenderer> _fillSprite;
    float _fullWidth = 1;
    float _shown = -1;
    bool _hidden = false;
};

}  // namespace Quillmoor::Lanefall

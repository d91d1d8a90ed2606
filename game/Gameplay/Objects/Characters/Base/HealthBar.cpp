#include "game/Gameplay/Objects/Characters/Base/HealthBar.h"

#include <algorithm>
#include <vector>

#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

namespace {
engine::Color ColourFor(float fraction) {
    if (fraction > 0.5f) return {0.25f, 0.85f, 0.3f, 1};
    if (fraction > 0.25f) return {0.95f, 0.8f, 0.2f, 1};
    return {0.9f, 0.2f, 0.15f, 1};
}

// The bars of the world that are not hidden for good. Only their look changes with the HUD: a bar
// is part of no collider, routine or random draw, so the battle runs the same with or without it.
struct WorldBars {
    bool drawnByHud = false;
    std::vector<engine::Ref<engine::GameObject>> roots;
    std::size_t pruneAt = 64;
};

WorldBars& Bars() { return engine::World::Current().Subsystem<WorldBars>(); }
}  // namespace

void HealthBar::SetDrawnByHud(bool drawnByHud) {
    WorldBars& bars = Bars();
    bars.drawnByHud = drawnByHud;
    std::erase_if(bars.roots, [](const engine::Ref<engine::GameObject>& root) { return !root; });
    for (auto& root : bars.roots) root->SetActive(!drawnByHud);
}

bool HealthBar::DrawnByHud() { return Bars().drawnByHud; }

void HealthBar::Attach(ILoadObjectsManager& loader, engine::Transform& owner, const char* templatePath) {
    auto bar = loader.GetObjectByPath<engine::Template>(templatePath);
    if (!bar || !bar->prototype) return;
    engine::GameObject* root = engine::World::Current().Instantiate(*bar, &owner);
    _root.Reset(root);
    _fill.Reset(root->transform()->Find("Fill"));
    _fillSprite.Reset(_fill ? _fill->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr);
    if (_fillSprite) _fullWidth = _fillSprite->size().x;
    WorldBars& bars = Bars();
    if (bars.roots.size() >= bars.pruneAt) {
        std::erase_if(bars.roots, [](const engine::Ref<engine::GameObject>& r) { return !r; });
        bars.pruneAt = std::max<std::size_t>(64, bars.roots.size() * 2);
    }
    bars.roots.emplace_back(root);
    if (bars.drawnByHud) root->SetActive(false);
}

void HealthBar::Show(int health, int max) {
    auto* sprite = _fillSprite.Get();
    if (!sprite) return;
    float fraction = max > 0 ? std::clamp(static_cast<float>(health) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
    if (fraction == _shown) return;
    _shown = fraction;
    // Resized rather than scaled: the bar's own scale stays what the template says.
    sprite->SetSize({_fullWidth * fraction, sprite->size().y});
    sprite->color = ColourFor(fraction);
}

void HealthBar::Hide() {
    auto* root = _root.Get();
    if (!root) return;
    root->SetActive(false);
    if (_hidden) return;
    _hidden = true;
    auto& roots = Bars().roots;
    std::erase_if(roots, [root](const engine::Ref<engine::GameObject>& r) { return r.Get() == root; });
}

}  // namespace Quillmoor::Lanefall

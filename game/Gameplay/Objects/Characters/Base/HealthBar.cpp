#include "game/Gameplay/Objects/Characters/Base/HealthBar.h"

#include <algorithm>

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
}  // namespace

void HealthBar::Attach(ILoadObjectsManager& loader, engine::Transform& owner, const char* templatePath) {
    auto bar = loader.GetObjectByPath<engine::Template>(templatePath);
    if (!bar || !bar->prototype) return;
    engine::GameObject* root = engine::World::Current().Instantiate(*bar, &owner);
    _root.Reset(root);
    _fill.Reset(root->transform()->Find("Fill"));
    _fillSprite.Reset(_fill ? _fill->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr);
    if (_fillSprite) _fullWidth = _fillSprite->size().x;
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
    if (auto* root = _root.Get()) root->SetActive(false);
}

}  // namespace Quillmoor::Lanefall

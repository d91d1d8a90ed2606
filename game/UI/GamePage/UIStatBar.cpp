/*
 * Places a health bar over its target and fills it by the share of health left. The constructor
 * makes the instance, finds the fill image and picks its colour once from the target's owner.
 * Update then reads the target's position and health afresh on each call. The target must not be
 * null, since both read it without a check.
 */
#include "game/UI/GamePage/UIStatBar.h"

#include <stdexcept>
#include <string>

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Objects/IIdentifiableObject.h"
#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Gameplay/Objects/Stats/IntableStat.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/UI/GamePage/HudAnchor.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quillmoor::Lanefall {

UIStatBar::UIStatBar(engine::Transform& parent, std::shared_ptr<IObject> target) : _target(std::move(target)) {
    auto& gameplay = App::Get<IGameplayManager>();
    auto source = App::Get<ILoadObjectsManager>().GetObjectByPath<engine::Template>(kTemplate);
    if (!source || !source->prototype) throw std::runtime_error(std::string(kTemplate) + ": the health bar's template does not load");
    engine::GameObject* self = engine::World::Current().Instantiate(*source, &parent, false);
    _selfObject.Reset(self);
    _transform.Reset(engine::RectTransform::Of(self));
    engine::Transform* fill = self->transform()->Find(kFillPath);
    _fillImage.Reset(fill ? fill->GetComponent<engine::Image>() : nullptr);
    if (!_fillImage) throw std::runtime_error(std::string(kTemplate) + ": the template has no element '" + kFillPath + "' with an Image");
    if (auto* identifiable = dynamic_cast<IIdentifiableObject*>(_target.get())) _targetTransform.Reset(identifiable->Transform());

    auto* players = gameplay.GetController<PlayerController>();
    auto owner = _target->Owner();
    // An object without an owner, or a match without a player controller, counts as the
    // opponent's.
    const bool ours = owner && players && owner->Id == players->User().Id;
    _fillImage->color = ours ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
}

void UIStatBar::Update(const HudAnchor* anchor) {
    auto* rect = _transform.Get();
    // With the instance gone there is nothing to move, and the fill image used below belongs to it
    // too.
    if (!rect) return;
    if (anchor && _targetTransform) rect->anchoredPosition = anchor->CanvasPoint(_targetTransform->position());
    IntableStat& health = _target->Health();
    const int max = health.Max();
    // The casts come before the division: 25 of 100 gives 0.25, where whole numbers would give 0.
    // A maximum of 0 shows an empty bar.
    _fillImage->SetFillAmount(max > 0 ? static_cast<float>(health.Value()) / static_cast<float>(max) : 0.0f);
}

engine::Image* UIStatBar::Fill() const { return _fillImage.Get(); }

void UIStatBar::Dispose() {
    if (auto* self = _selfObject.Get()) engine::World::Current().Destroy(self);
    _selfObject.Reset();
}

}  // namespace Quillmoor::Lanefall

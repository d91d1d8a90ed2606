/*
 * Keeps the buttons over one target in step with the skills its character can use. Update first
 * moves the panel over the target, then adds a button for each usable skill that has none yet. A
 * tap comes back through the button's event, whose handler takes that button off the lists, uses
 * the skill and disposes of the button. The buttons and their subscriptions sit in two parallel
 * vectors that must grow and shrink together.
 */
#include "game/UI/GamePage/UISpecialSkill.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/App.h"
#include "game/Gameplay/Objects/Characters/Base/CharacterBase.h"
#include "game/Gameplay/Objects/IIdentifiableObject.h"
#include "game/Gameplay/Objects/IObject.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/UI/GamePage/HudAnchor.h"
#include "game/UI/GamePage/SpecialSkillButton.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace Quillmoor::Lanefall {

UISpecialSkill::UISpecialSkill(engine::Transform& parent, std::shared_ptr<IObject> target) : _target(std::move(target)) {
    // Any other kind of target leaves _character null, and the view then never gets a button.
    if (_target && _target->ObjectType() == Common::ObjectType::Character) _character = std::dynamic_pointer_cast<CharacterBase>(_target);
    auto source = App::Get<ILoadObjectsManager>().GetObjectByPath<engine::Template>(kTemplate);
    if (!source || !source->prototype) throw std::runtime_error(std::string(kTemplate) + ": the special skills' template does not load");
    engine::GameObject* self = engine::World::Current().Instantiate(*source, &parent, false);
    _selfObject.Reset(self);
    _transform.Reset(engine::RectTransform::Of(self));
    auto* identifiable = dynamic_cast<IIdentifiableObject*>(_target.get());
    if (identifiable) _targetTransform.Reset(identifiable->Transform());
    // A target that is not identifiable gets the name SpecialSkills_0 and no transform, so Update
    // does not move it.
    self->SetName("SpecialSkills_" + std::to_string(identifiable ? identifiable->Id() : 0));
}

// Defined here because the vector of unique_ptr needs the complete SpecialSkillButton, which the
// header only declares.
UISpecialSkill::~UISpecialSkill() = default;

void UISpecialSkill::Update(const HudAnchor* anchor) {
    // Without a camera the panel keeps its last place, but the skills below are still checked. A
    // canvas point of (120, 40) puts the panel at (120, 110).
    if (auto* rect = _transform.Get(); rect && anchor && _targetTransform) {
        engine::Vector2 at = anchor->CanvasPoint(_targetTransform->position());
        at.y += kRaise;
        rect->anchoredPosition = at;
    }
    CheckForAvailableSkills();
}

void UISpecialSkill::CheckForAvailableSkills() {
    const std::shared_ptr<CharacterBase>& character = _character;
    auto* parent = _selfObject.Get();
    if (!character || character->IsDead() || !parent) return;
    for (const auto& skill : character->SpecialSkillsCanBeUsed()) {
        // Skills are matched by pointer, so two skills of the same kind each get a button.
        const bool shown = std::any_of(_specialSkillButtons.begin(), _specialSkillButtons.end(),
                                       [&](const auto& button) { return button->UnitSkill() == skill; });
        if (shown) continue;
        auto button = std::make_unique<SpecialSkillButton>(skill, character, *parent->transform());
        _buttonSelections.push_back(
            button->SelectSpecialSkillButtonEvent().Subscribe([this](SpecialSkillButton* b) { SelectSpecialSkillButtonEventHandler(b); }));
        _specialSkillButtons.push_back(std::move(button));
    }
}

void UISpecialSkill::SelectSpecialSkillButtonEventHandler(SpecialSkillButton* button) {
    auto found = std::find_if(_specialSkillButtons.begin(), _specialSkillButtons.end(),
                              [&](const auto& b) { return b.get() == button; });
    if (found == _specialSkillButtons.end()) return;
    // Taken out of the list first: using the skill may run battle code that comes back here.
    std::unique_ptr<SpecialSkillButton> taken = std::move(*found);
    // Taken before the erase, which invalidates the iterator. With index 1 of 3, both vectors drop
    // element 1 and the old element 2 becomes 1 in each.
    const auto index = static_cast<std::size_t>(found - _specialSkillButtons.begin());
    engine::Subscription selection = std::move(_buttonSelections[index]);
    _specialSkillButtons.erase(found);
    _buttonSelections.erase(_buttonSelections.begin() + static_cast<std::ptrdiff_t>(index));
    taken->Character()->UseSpecialSkill(taken->UnitSkill());
    selection.Reset();
    taken->Dispose();
}

void UISpecialSkill::Dispose() {
    _buttonSelections.clear();
    for (auto& button : _specialSkillButtons) button->Dispose();
    _specialSkillButtons.clear();
    if (auto* self = _selfObject.Get()) engine::World::Current().Destroy(self);
    _selfObject.Reset();
}

}  // namespace Quillmoor::Lanefall

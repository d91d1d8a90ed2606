// The floating special-skill buttons over one of the local player's units: one button for each
// special skill the unit has triggered and not yet used; a tap fires the skill and takes its button
// away. Owns its instance of "Prefabs/UI/Elements/Item_SpecialSkills" (named "SpecialSkills_<id>")
// and its buttons.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class CharacterBase;
class HudAnchor;
class IObject;

class UISpecialSkill {
public:
    class SpecialSkillButton;
    static constexpr const char* kTemplate = "Prefabs/UI/Elements/Item_SpecialSkills";
    // Canvas units between a unit's health bar and its buttons.
    static constexpr float kRaise = 70.0f;

    UISpecialSkill(engine::Transform& parent, std::shared_ptr<IObject> target);
    ~UISpecialSkill();
    UISpecialSkill(const UISpecialSkill&) = delete;
    UISpecialSkill& operator=(const UISpecialSkill&) = delete;

    // Follows the target on screen when there is a camera (`anchor`), and shows the skills it triggered.
    void Update(const HudAnchor* anchor);
    void Dispose();

    engine::GameObject* SelfObject() const { return _selfObject.Get(); }
    const std::vector<std::unique_ptr<SpecialSkillButton>>& Buttons() const { return _specialSkillButtons; }
    const std::shared_ptr<IObject>& Target() const { return _target; }

private:
    void CheckForAvailableSkills();
    void SelectSpecialSkillButtonEventHandler(SpecialSkillButton* button);

    engine::Ref<engine::GameObject> _selfObject;
    engine::Ref<engine::RectTransform> _transform;
    std::shared_ptr<IObject> _target;
    // The target as a character (null for a temple), resolved once.
    std::shared_ptr<CharacterBase> _character;
    engine::Ref<engine::Transform> _targetTransform;
    std::vector<std::unique_ptr<SpecialSkillButton>> _specialSkillButtons;
    // The subscription to each button's event, at the button's index.
    std::vector<engine::Subscription> _buttonSelections;
};

}  // namespace Quillmoor::Lanefall

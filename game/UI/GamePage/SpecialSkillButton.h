// One floating special-skill button: the skill's icon; a tap announces itself to its view and then
// clicks. Owns its instance of "Prefabs/UI/Elements/Item_SpecialSkillButton".
#pragma once
#include <memory>

#include "game/UI/GamePage/UISpecialSkill.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Quillmoor::Lanefall {

class CharacterBase;
class UnitSkillBase;

class UISpecialSkill::SpecialSkillButton {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Elements/Item_SpecialSkillButton";
    static constexpr const char* kIconPath = "Image_Mask/Image_Icon";

    SpecialSkillButton(std::shared_ptr<UnitSkillBase> unitSkill, std::shared_ptr<CharacterBase> character, engine::Transform& parent);
    SpecialSkillButton(const SpecialSkillButton&) = delete;
    SpecialSkillButton& operator=(const SpecialSkillButton&) = delete;
    void Dispose();

    // Raised on a tap, before the click sound; a handler may dispose the button.
    engine::Event<SpecialSkillButton*>& SelectSpecialSkillButtonEvent() { return _selectSpecialSkillButtonEvent; }
    const std::shared_ptr<UnitSkillBase>& UnitSkill() const { return _unitSkill; }
    const std::shared_ptr<CharacterBase>& Character() const { return _character; }
    engine::GameObject* SelfObject() const { return _selfObject.Get(); }

private:
    void SelectButtonOnClickHandler();

    engine::Event<SpecialSkillButton*> _selectSpecialSkillButtonEvent;
    engine::Ref<engine::GameObject> _selfObject;
    engine::Ref<engine::Button> _selectButton;
    engine::Ref<engine::Image> _iconImage;
    std::shared_ptr<UnitSkillBase> _unitSkill;
    std::shared_ptr<CharacterBase> _character;
    engine::Subscription _click;
};

}  // namespace Quillmoor::Lanefall

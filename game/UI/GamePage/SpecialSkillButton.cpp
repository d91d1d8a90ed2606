/*
 * Builds the button from its template, puts the skill's icon on it and turns a tap into an event
 * for the view. The constructor does all the setup, so a button that exists is ready to be tapped.
 * A tap runs from the engine button through the handler to the event's subscriber, which is handed
 * the button itself and can read the skill and character from it. Dispose cuts the click and then
 * destroys the instance.
 */
#include "game/UI/GamePage/SpecialSkillButton.h"

#include <stdexcept>
#include <string>

#include "game/App.h"
#include "game/Gameplay/Objects/Characters/Base/CharacterBase.h"
#include "game/Gameplay/Objects/UnitSkills/UnitSkillBase.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Model/UnitSkillConfig.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Quillmoor::Lanefall {

UISpecialSkill::SpecialSkillButton::SpecialSkillButton(std::shared_ptr<UnitSkillBase> unitSkill, std::shared_ptr<CharacterBase> character,
                                                       engine::Transform& parent)
    : _unitSkill(std::move(unitSkill)), _character(std::move(character)) {
    auto& loader = App::Get<ILoadObjectsManager>();
    auto source = loader.GetObjectByPath<engine::Template>(kTemplate);
    if (!source || !source->prototype) throw std::runtime_error(std::string(kTemplate) + ": the skill button's template does not load");
    engine::GameObject* self = engine::World::Current().Instantiate(*source, &parent, false);
    _selfObject.Reset(self);
    _selectButton.Reset(self->GetComponent<engine::Button>());
    engine::Transform* icon = self->transform()->Find(kIconPath);
    // A missing element and an element without an Image both leave a null reference, so the one
    // check below reports either.
    _iconImage.Reset(icon ? icon->GetComponent<engine::Image>() : nullptr);
    if (!_selectButton || !_iconImage)
        throw std::runtime_error(std::string(kTemplate) + ": the template needs a Button and an Image at '" + kIconPath + "'");
    _click = _selectButton->onClick.Subscribe([this] { SelectButtonOnClickHandler(); });
    _iconImage->SetSprite(loader.GetObjectByPath<engine::Sprite>("Images/Skills/" + _unitSkill->GetUnitSkillConfig().icon));
    App::Get<ITutorialManager>().CheckForTrigger(10);
}

// The handlers may dispose this button, and the view that owns it may free it: nothing of it is
// touched after the event.
void UISpecialSkill::SpecialSkillButton::SelectButtonOnClickHandler() {
    _selectSpecialSkillButtonEvent.Raise(this);
    // A static call that needs no member, so it still works when a handler has freed the button.
    App::SoundClick();
}

void UISpecialSkill::SpecialSkillButton::Dispose() {
    _click.Reset();
    // The reference is empty after the first call, so a second Dispose destroys nothing.
    if (auto* self = _selfObject.Get()) engine::World::Current().Destroy(self);
    _selfObject.Reset();
}

}  // namespace Quillmoor::Lanefall

/*
 * Shows one skill as a tappable item and owns that item's object from construction to destruction.
 * The icon and title are set once in the constructor; the explanation is put together on each tap,
 * from the localized description, the skill and its spell.
 */
#include "game/UI/Popup/UnitSkillInfoItem.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

SkillInfoPopup::UnitSkillInfoItem::UnitSkillInfoItem(engine::Transform& parent, std::shared_ptr<const UnitSkillConfig> unitSkill)
    : _unitSkill(std::move(unitSkill)) {
    _parts.Build(kTemplate, &parent);
    _parts.Get<engine::Image>("Image_Mask/Image_Icon")
        .SetSprite(App::Get<ILoadObjectsManager>().GetObjectByPath<engine::Sprite>("Images/Skills/" + _unitSkill->icon));
    _parts.Get<engine::Text>("Text_Title").SetText(LocalizationExtension::Localize(_unitSkill->title));
    // The handler keeps a raw this, so the item must stay at its address; the deleted copy
    // operations see to that.
    _parts.OnClick("", [this] { ButtonOnClickHandler(); });
}

SkillInfoPopup::UnitSkillInfoItem::~UnitSkillInfoItem() {
    _parts.Release();
    if (auto* self = _parts.Root()) {
        // Out of the layout at once; the object goes at the end of the frame.
        self->SetActive(false);
        engine::World::Current().Destroy(self);
    }
}

void SkillInfoPopup::UnitSkillInfoItem::ButtonOnClickHandler() {
    App::SoundClick();
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    // Null without a game config; the description is then prepared from the skill's own data.
    const SpellInfoConfig* spell = config ? config->GetSpellConfigById(_unitSkill->spellInfoId) : nullptr;
    const std::string description =
        PrepareSkillDescription(LocalizationExtension::Localize(_unitSkill->description), *_unitSkill, spell);
    App::Get<IUIManager>().DrawPopup<InfoPopup>(PopupMessage{_unitSkill->title, description});
}

}  // namespace Quillmoor::Lanefall

/*
 * Shows one skill of the game configuration and passes its taps on. The constructor looks the
 * skill up, builds the template, fills it and sets the starting frame and lock. After that the
 * owner drives the look through SetSelectionStatus and SetLockStatus, while a tap only raises the
 * event. Dispose may be called early, and the destructor calls it in any case.
 */
#include "game/UI/Elements/SkillViewItem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/App.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/UI/Elements/NumberText.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
// The returned pointer aims at the skill inside the configuration but shares ownership of the
// whole configuration, so the skill stays valid after the manager moves to another one. A missing
// configuration and an unknown id both end in the exception.
std::shared_ptr<const SkillConfig> ConfiguredSkill(int skillId) {
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    if (config) {
        auto found = std::find_if(config->skills.begin(), config->skills.end(), [skillId](const SkillConfig& s) { return s.id == skillId; });
        if (found != config->skills.end()) return std::shared_ptr<const SkillConfig>(config, &*found);
    }
    throw std::invalid_argument("SkillViewItem: the game configuration has no skill " + std::to_string(skillId));
}
}  // namespace

// The skill is looked up in the initializer list, so an unknown id throws before any object is
// built under the parent.
SkillViewItem::SkillViewItem(engine::Transform& parent, int skillId, bool available)
    : _skill(ConfiguredSkill(skillId)), _available(available) {
    _parts.Build(kTemplate, &parent);
    auto& loader = App::Get<ILoadObjectsManager>();
    _parts.Get<engine::Image>("Image_Mask/Image_Icon").SetSprite(loader.GetObjectByPath<engine::Sprite>("Images/Skills/" + _skill->icon));
    _parts.Get<engine::Text>("Text_Title").SetText(LocalizationExtension::Localize(_skill->title));
    _parts.Get<engine::Text>("Panel_Price/Text_Price").SetText(NumberText::Format(_skill->price));
    // Any currency other than Gem gets the coin sprite.
    const bool gems = _skill->currency == Common::CurrencyType::Gem;
    _parts.Get<engine::Image>("Panel_Price/Image_Currency")
        .SetSprite(loader.GetObjectByPath<engine::Sprite>(gems ? "Sprites/Icons/Gem" : "Sprites/Icons/Coin"));
    _parts.OnClick("", [this] { SelectButtonOnClickHandler(); });
    _parts.OnClick("Button_Info", [this] { InfoButtonOnClickHandler(); });
    SetSelectionStatus(false);
    SetLockStatus(!available);
}

SkillViewItem::~SkillViewItem() { Dispose(); }

void SkillViewItem::SetSelectionStatus(bool selected) { _parts.Object("Image_BackgroundSelected").SetActive(selected); }

// Changes only what is drawn; Available() keeps the value given to the constructor.
void SkillViewItem::SetLockStatus(bool locked) {
    _parts.Object("Image_BackgroundLocked").SetActive(locked);
    _parts.Object("Image_Mask/Image_Locked").SetActive(locked);
    // A locked skill shows what it costs; a free one that is not owned shows no price.
    _parts.Object("Panel_Price").SetActive(locked && _skill->price > 0);
}

void SkillViewItem::Dispose() {
    // The destructor calls this again after an explicit Dispose, and the flag keeps the object
    // from being destroyed twice.
    if (_disposed) return;
    _disposed = true;
    _parts.Release();
    // Out of the layout at once; the object itself goes at the end of the frame.
    if (auto* self = _parts.Root()) {
        self->SetActive(false);
        engine::World::Current().Destroy(self);
    }
}

// Does not touch the selected frame itself: whoever handles the event decides and calls
// SetSelectionStatus.
void SkillViewItem::SelectButtonOnClickHandler() {
    App::SoundClick();
    _selectedEvent.Raise(*this);
}

void SkillViewItem::InfoButtonOnClickHandler() {
    App::SoundClick();
    App::Get<IUIManager>().DrawPopup<SkillInfoPopup>(PopupMessage{*_skill});
}

}  // namespace Quillmoor::Lanefall

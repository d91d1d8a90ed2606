/*
 * Fills a card for one skill from configuration data and rebuilds it when the language changes
 * while it is open. FillWith takes its own copy of the skill, ShowSkill writes the texts and
 * picture and looks up the unit through characterInfoId, and AddUnitSkill adds an item for a unit
 * skill the configuration knows. Both the first showing and a language change go through
 * ShowSkill, so it must be able to run again over a filled card. The static text builders take the
 * figures they need as arguments.
 */
#include "game/UI/Popup/SkillInfoPopup.h"

#include <algorithm>

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ILocalizationManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/UI/Elements/NumberText.h"
#include "game/UI/Elements/PlaceholderText.h"
#include "game/UI/Popup/PopupData.h"
#include "game/UI/Popup/UnitSkillInfoItem.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
    // The search resumes after the inserted text, so a value that contains the key is not replaced
    // again and the loop ends. With key "ab" and value "abab", "xab" becomes "xabab" and the
    // search goes on from position 5.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) text.replace(at, key.size(), value);
}

// The card's tutorial steps: what a card shows, and, on the card of a skill that can be bought,
// how to buy it.
constexpr int kCardTutorialTrigger = 2;
constexpr int kPurchaseTutorialTrigger = 3;

std::string Line(const char* format, const std::string& value) {
    return PlaceholderText::Format(LocalizationExtension::Localize(format), {value});
}
}  // namespace

SkillInfoPopup::SkillInfoPopup() : UIPopup("SkillInfoPopup") {}
// Defaulted here, where UnitSkillInfoItem.h is included, since destroying the vector of unique
// pointers needs the complete type.
SkillInfoPopup::~SkillInfoPopup() = default;

void SkillInfoPopup::Init() {
    UIPopup::Init();
    _languageSubscription = App::Get<ILocalizationManager>().LanguageChangedEvent().Subscribe([this](Common::Language) {
        // A hidden card is left alone: the next FillWith writes it in the language current by
        // then.
        if (IsShown() && _shown) ShowSkill(*_shown);
    });
}

void SkillInfoPopup::Dispose() {
    _languageSubscription.Reset();
    _unitSkillInfoItems.clear();
    UIPopup::Dispose();
}

void SkillInfoPopup::Bind() {
    Parts().OnClick("Button_Close", [this] { CloseButtonOnClickHandler(); });
    _previewImage = &Parts().Get<engine::Image>("Panel_SkillOverview/Image_Preview");
    _titleText = &Parts().Get<engine::Text>("Panel_SkillOverview/Text_Title");
    _descriptionText = &Parts().Get<engine::Text>("Panel_SkillOverview/Text_Description");
    _detailedInfoText = &Parts().Get<engine::Text>("Panel_SkillOverview/Text_DetailedInfo");
    _emptyNote = &Parts().Object("Panel_SkillOverview/ScrollRect_Skills/Text_Empty");
    _group = &Parts().Rect("Panel_SkillOverview/ScrollRect_Skills/Viewport/Group");
}

void SkillInfoPopup::Fill() { throw DataRequired("skill info"); }

void SkillInfoPopup::FillWith(const std::any& data) {
    PopupData parts(data, ScreenClass());
    _shown = std::make_shared<const SkillConfig>(parts.Get<SkillConfig>(0));
    ShowSkill(*_shown);
    // While the first step shows, the second is not shown: it comes at a later card of a skill for sale.
    auto& tutorial = App::Get<ITutorialManager>();
    tutorial.CheckForTrigger(kCardTutorialTrigger);
    const auto& owned = App::Get<IGameplayManager>().GetController<PlayerController>()->User().AvailableSkills;
    // The same condition as the price line in DetailsText: a skill with price 0, or one already
    // owned, is not for sale.
    if (_shown->price > 0 && std::find(owned.begin(), owned.end(), _shown->id) == owned.end()) tutorial.CheckForTrigger(kPurchaseTutorialTrigger);
}

void SkillInfoPopup::Hide() {
    // The items go but _shown stays, which is why the language handler asks IsShown as well.
    _unitSkillInfoItems.clear();
    UIPopup::Hide();
}

void SkillInfoPopup::ShowSkill(const SkillConfig& config) {
    _titleText->SetText(LocalizationExtension::Localize(config.title));
    _descriptionText->SetText(LocalizationExtension::Localize(config.description));
    _previewImage->SetSprite(App::Get<ILoadObjectsManager>().GetObjectByPath<engine::Sprite>("Images/Skills/" + config.icon));

    auto gameConfig = App::Get<IGameplayManager>().GetGameConfig();
    const CharacterInfoConfig* character = gameConfig ? gameConfig->GetCharacterConfigById(config.characterInfoId) : nullptr;
    // A skill without a unit is normal for other actions, so only SpawnUnit warns. The card is
    // still shown, without the unit's figures and skills.
    if (!character && config.action == Common::SkillAction::SpawnUnit)
        engine::Log::Warning("skill " + std::to_string(config.id) + " spawns the unknown unit " + std::to_string(config.characterInfoId));
    const auto& owned = App::Get<IGameplayManager>().GetController<PlayerController>()->User().AvailableSkills;
    _detailedInfoText->SetText(DetailsText(config, character, std::find(owned.begin(), owned.end(), config.id) != owned.end()));

    // Emptied first, or a language change would list the unit's skills twice.
    _unitSkillInfoItems.clear();
    if (character) {
        // An id of -1 means there is no such skill, so it is passed over without the unknown-skill
        // warning.
        if (character->unitSkillId != -1) AddUnitSkill(character->unitSkillId);
        for (int id : *character->unitSpecialSkillsIds) AddUnitSkill(id);
    }
    _emptyNote->SetActive(_unitSkillInfoItems.empty());
}

void SkillInfoPopup::AddUnitSkill(int unitSkillId) {
    auto gameConfig = App::Get<IGameplayManager>().GetGameConfig();
    const UnitSkillConfig* unitSkill = gameConfig ? gameConfig->GetUnitSkillConfigById(unitSkillId) : nullptr;
    if (!unitSkill) {
        engine::Log::Warning("the card leaves out the unknown unit skill " + std::to_string(unitSkillId));
        return;
    }
    // The aliasing constructor makes a pointer to the unit skill that shares ownership of the
    // whole configuration, so the entry stays valid for as long as the item holds that pointer.
    _unitSkillInfoItems.push_back(std::make_unique<UnitSkillInfoItem>(*_group, std::shared_ptr<const UnitSkillConfig>(gameConfig, unitSkill)));
}

std::string SkillInfoPopup::DetailsText(const SkillConfig& skill, const CharacterInfoConfig* character, bool owned) {
    std::string details;
    if (character) {
        details += Line("Damage: <color=orange>{0}</color>", std::to_string(character->maxDamage)) + "\n";
        details += Line("Health: <color=orange>{0}</color>", std::to_string(character->maxHealth)) + "\n";
        details += Line("Power: <color=orange>{0}</color>", std::to_string(character->power)) + "\n";
    }
    details += Line("Energy cost: <color=orange>{0}</color>", std::to_string(skill.energyCost)) + "\n";
    // No line break at the end, because the price line brings its own. A skill at 50 gems gets a
    // last line with 50 and the currency's name while not owned; once owned, the text ends at the
    // cooldown.
    details += Line("Cooldown: <color=orange>{0}</color>s", NumberText::Format(skill.cooldown));
    if (skill.price > 0 && !owned) {
        const std::string currency = CurrencyName(skill.currency);
        details += "\n" + PlaceholderText::Format(LocalizationExtension::Localize("Price: <color=orange>{0}</color> {1}(s)"),
                                                  {std::to_string(skill.price), currency});
    }
    return details;
}

std::string SkillInfoPopup::CurrencyName(Common::CurrencyType currency) {
    // Whatever is not Gem reads as Coin.
    return LocalizationExtension::Localize(currency == Common::CurrencyType::Gem ? "Gem" : "Coin");
}

std::string SkillInfoPopup::PrepareSkillDescription(std::string description, const UnitSkillConfig& unitSkill, const SpellInfoConfig* spell) {
    auto put = [&description](const std::string& key, double value) {
        if (description.find(key) != std::string::npos) ReplaceAll(description, key, NumberText::Format(value));
    };
    if (spell) put("{health}", spell->health * 100);
    put("{cooldown}", unitSkill.cooldown);
    if (spell) {
        put("{time}", spell->time);
        // The braces are part of the key, so {damage} does not match inside {damage-percent}. With
        // a spell damage of 0.25, {damage-percent} is given 25 and {damage} is given 0.25.
        put("{damage-percent}", spell->damage * 100);
        put("{damage}", spell->damage);
        put("{defense}", spell->defense * 100);
    }
    // The key is two characters, a backslash and the letter n, and becomes one real line break.
    ReplaceAll(description, "\\n", "\n");
    return description;
}

void SkillInfoPopup::CloseButtonOnClickHandler() {
    App::SoundClick();
    App::Get<IUIManager>().HidePopup<SkillInfoPopup>();
}

}  // namespace Quillmoor::Lanefall

/*
 * Edits the player's loadout and avatar on a copy and writes them to the user only on Save. Fill
 * makes the copy and builds one item per configured skill; RefreshData then draws the texts and
 * selection marks from the copy and the live user. A tap changes the copy or, for a skill not
 * owned, leads to a purchase question. Save keeps the old values in _savePending until the success
 * event drops them or the failure event restores them. The subscriptions last from Init to
 * Dispose, so a save can be answered after the popup is closed.
 */
#include "game/UI/Popup/PlayerInfoPopup.h"

#include <algorithm>
#include <functional>
#include <set>

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ILocalizationManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/UI/Elements/NumberText.h"
#include "game/UI/Elements/PlaceholderText.h"
#include "game/UI/Popup/ProcessingPopup.h"
#include "game/UI/Popup/SelectAvatarPopup.h"
#include "game/UI/Popup/SkillInfoPopup.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr int kTutorialTrigger = 1;

// Compares ids and not pointers, because a skill added by a tap is a clone.
bool Holds(const std::vector<std::shared_ptr<SkillBase>>& skills, int id) {
    return std::any_of(skills.begin(), skills.end(), [id](const auto& skill) { return skill && skill->Id() == id; });
}

// Translates the format before filling it, so the table needs one row per sentence and not one per
// set of values.
std::string Localized(const char* format, const std::vector<std::string>& arguments) {
    return PlaceholderText::Format(LocalizationExtension::Localize(format), arguments);
}
}  // namespace

void PlayerInfoPopup::Init() {
    UIPopup::Init();
    _playerController = App::Get<IGameplayManager>().GetController<PlayerController>();
    auto& player = *_playerController;
    _subscriptions.push_back(player.BuySkillSuccessEvent().Subscribe([this] {
        _purchasePending = false;
        UserDataReloadedEventHandler();
    }));
    _subscriptions.push_back(player.GetUserDataSuccessEvent().Subscribe([this] { UserDataReloadedEventHandler(); }));
    _subscriptions.push_back(player.BuySkillFailedEvent().Subscribe([this](const std::string& failure) { BuySkillFailedEventHandler(failure); }));
    _subscriptions.push_back(player.SetUserDataSuccessEvent().Subscribe([this] { _savePending.reset(); }));
    _subscriptions.push_back(
        player.SetUserDataFailedEvent().Subscribe([this](const std::string& failure) { SetUserDataFailedEventHandler(failure); }));
    _subscriptions.push_back(App::Get<ILocalizationManager>().LanguageChangedEvent().Subscribe([this](Common::Language) {
        // A hidden popup has no items and no copy; the next Fill builds both in the new language.
        if (!IsShown()) return;
        BuildSkillItems();
        RefreshData();
    }));
}

void PlayerInfoPopup::Dispose() {
    _avatarPopupClosed.Reset();
    _subscriptions.clear();
    _skillViewItems.clear();
    UIPopup::Dispose();
}

void PlayerInfoPopup::Bind() {
    _activeCountText = &Parts().Get<engine::Text>("Panel_SkillsCount/Text_ActiveCount");
    _maxAvailableCountText = &Parts().Get<engine::Text>("Panel_SkillsCount/Text_MaxAvailableCount");
    _nameText = &Parts().Get<engine::Text>("Panel_MainInfo/Panel_Profile/Text_Name");
    _rankText = &Parts().Get<engine::Text>("Panel_MainInfo/Panel_Profile/Text_Rank");
    _powerText = &Parts().Get<engine::Text>("Panel_MainInfo/Panel_Power/Text_Number");
    _defenseText = &Parts().Get<engine::Text>("Panel_MainInfo/Panel_Defense/Text_Number");
    _energyText = &Parts().Get<engine::Text>("Panel_MainInfo/Panel_Energy/Text_Number");
    _coinsText = &Parts().Get<engine::Text>("Panel_MainInfo/Panel_Coins/Text_Number");
    _gemsText = &Parts().Get<engine::Text>("Panel_MainInfo/Panel_Gems/Text_Number");
    _avatarImage = &Parts().Get<engine::Image>("Panel_MainInfo/Panel_Profile/Image_Avatar/Image");
    _limitNoteText = &Parts().Get<engine::Text>("Text_LimitNote");
    _group = &Parts().Rect("ScrollRect_Skills/Viewport/Group");
    Parts().OnClick("Panel_Background/Button_Close", [this] { CloseButtonOnClickHandler(); });
    Parts().OnClick("Panel_MainInfo/Panel_Profile/Button_ChangeAvatar", [this] { ChangeAvatarButtonOnClickHandler(); });
    Parts().OnClick("Button_Save", [this] { SaveButtonOnClickHandler(); });
    Parts().OnClick("Button_Reset", [this] { ResetButtonOnClickHandler(); });
}

void PlayerInfoPopup::Fill() {
    // Comes before BuildSkillItems, which marks the items by what the copy holds.
    ResetCopy();
    _limitNoteShown = false;
    const auto& owned = _playerController->User().AvailableSkills;
    // With 7 different owned ids, 5 of them configured, this gives 2. The min keeps the unsigned
    // subtraction from wrapping below zero.
    if (const auto unknown = owned.size() - std::min(owned.size(), KnownOwnedSkills().size()); unknown > 0)
        engine::Log::Warning(std::to_string(unknown) + " owned skill id(s) are not in the configuration; not shown");
    BuildSkillItems();
    RefreshData();
    App::Get<ITutorialManager>().CheckForTrigger(kTutorialTrigger);
}

void PlayerInfoPopup::Hide() {
    _avatarPopupClosed.Reset();
    _skillViewItems.clear();
    // Unsaved edits end here, and handlers that need the copy return early from now on. Code that
    // still wants it after hiding must hold its own pointer, as Save does.
    _userCopy.reset();
    UIPopup::Hide();
}

// Starts again from the user's present loadout. Only the avatar and the skills are copied, as
// nothing else is edited here. The skill objects are shared with the user but the list is not, so
// adding or removing leaves the user's own loadout alone.
void PlayerInfoPopup::ResetCopy() {
    const User& user = _playerController->User();
    auto copy = std::make_shared<User>();
    copy->Avatar = user.Avatar;
    // Null entries must stay out: RefreshData and the tap handler use the copy's skills without
    // checking them.
    for (const auto& skill : user.Skills)
        if (skill) copy->Skills.push_back(skill);
    const auto unknown = user.Skills.size() - copy->Skills.size();
    if (unknown > 0) engine::Log::Warning("the loadout holds " + std::to_string(unknown) + " skill(s) the configuration does not know; left out");
    _userCopy = std::move(copy);
}

// Builds the list anew in configuration order, which brings in newly owned skills and the current
// language. Without a configuration it stays empty.
void PlayerInfoPopup::BuildSkillItems() {
    _skillViewItems.clear();
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    if (!config) return;
    const auto& owned = _playerController->User().AvailableSkills;
    for (const SkillConfig& skill : config->skills) {
        const bool available = std::find(owned.begin(), owned.end(), skill.id) != owned.end();
        auto item = std::make_unique<SkillViewItem>(*_group, skill.id, available);
        // The item's event goes with the item, and this popup outlives its items.
        item->SelectedEvent().Add([this](SkillViewItem& selected) { SkillViewItemSelectedEventHandler(selected); });
        item->SetSelectionStatus(_userCopy && Holds(_userCopy->Skills, skill.id));
        _skillViewItems.push_back(std::move(item));
    }
}

// A set, so an id listed twice is counted once.
std::set<int> PlayerInfoPopup::KnownOwnedSkills() const {
    // Owned skills the configuration does not know are not shown, so they are not counted.
    std::set<int> owned;
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    if (!config) return owned;
    for (int id : _playerController->User().AvailableSkills)
        if (std::any_of(config->skills.begin(), config->skills.end(), [id](const SkillConfig& s) { return s.id == id; })) owned.insert(id);
    return owned;
}

// Redraws everything but the list of items itself. It can be called at any time after Init, since
// without a copy it does nothing.
void PlayerInfoPopup::RefreshData() {
    if (!_userCopy) return;
    const User& user = _playerController->User();
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    // Summed over the skills that spawn a unit. Units with power 3 and 5 and max health 10 and 20
    // show 8 and 30; other skills add nothing, and without a configuration both stay 0.
    int power = 0, defense = 0;
    for (const auto& skill : _userCopy->Skills) {
        if (skill->SkillAction() != Common::SkillAction::SpawnUnit || !config) continue;
        if (const CharacterInfoConfig* unit = config->GetCharacterConfigById(skill->GetSkillConfig().characterInfoId)) {
            power += unit->power;
            defense += unit->maxHealth;
        }
    }
    _maxAvailableCountText->SetText("/" + std::to_string(KnownOwnedSkills().size()));
    _activeCountText->SetText(std::to_string(_userCopy->Skills.size()));
    _nameText->SetText(user.NameTag);
    _rankText->SetText(Localized("RANK: {0}", {std::to_string(user.Rank)}));
    // Taken from the copy, so a newly chosen avatar shows before it is saved.
    SetAvatar(_userCopy->Avatar);
    _powerText->SetText(std::to_string(power));
    _defenseText->SetText(std::to_string(defense));
    // The start energy comes from the configuration and does not depend on the loadout.
    _energyText->SetText(NumberText::Format(config ? config->startEnergy : 0.0f));
    _coinsText->SetText(std::to_string(user.Coins));
    _gemsText->SetText(std::to_string(user.Gems));
    // Every mark is set again from the copy, which is how Reset changes the items without
    // rebuilding them.
    for (auto& item : _skillViewItems) item->SetSelectionStatus(Holds(_userCopy->Skills, item->Skill().id));
    _limitNoteText->gameObject()->SetActive(_limitNoteShown);
    if (_limitNoteShown)
        _limitNoteText->SetText(Localized("A loadout holds at most {0} skills. Deselect one first.", {std::to_string(LoadoutLimit())}));
}

// Gives 0 without a configuration, which the tap handler takes as no limit.
int PlayerInfoPopup::LoadoutLimit() const {
    auto config = App::Get<IGameplayManager>().GetGameConfig();
    return config ? config->maxLoadoutSkills : 0;
}

void PlayerInfoPopup::SetAvatar(int avatar) {
    auto& loader = App::Get<ILoadObjectsManager>();
    auto sprite = loader.GetObjectByPath<engine::Sprite>(PlaceholderText::Format(AvatarPathFormat, {std::to_string(avatar)}));
    if (!sprite) {
        // RefreshData comes here on each redraw; remembering the number keeps the same missing
        // picture from being logged every time.
        if (_missingAvatar != avatar) engine::Log::Warning("there is no picture for avatar " + std::to_string(avatar) + "; the first one shows");
        _missingAvatar = avatar;
        sprite = loader.GetObjectByPath<engine::Sprite>(PlaceholderText::Format(AvatarPathFormat, {"0"}));
    }
    _avatarImage->SetSprite(std::move(sprite));
}

// Owned skills are toggled in the copy, and the user is untouched until Save. A skill that is not
// owned goes to the purchase question and leaves the copy as it is, so once bought it is available
// but not yet selected.
void PlayerInfoPopup::SkillViewItemSelectedEventHandler(SkillViewItem& item) {
    if (!_userCopy) return;
    const SkillConfig& skill = item.Skill();
    if (!item.Available()) {
        OfferPurchase(skill);
        return;
    }
    auto& loadout = _userCopy->Skills;
    // With a limit of 5 and 5 skills held, a tap on a held one leaves 4, while a tap on a sixth
    // changes nothing and shows the note.
    const int limit = LoadoutLimit();
    // Cleared on each tap on an owned skill, so the note lasts only until the next such tap.
    _limitNoteShown = false;
    if (Holds(loadout, skill.id)) {
        std::erase_if(loadout, [&skill](const auto& held) { return held->Id() == skill.id; });
        item.SetSelectionStatus(false);
    } else if (limit > 0 && std::ssize(loadout) >= limit) {
        // The server would refuse the save; the player is told now, at the tap.
        _limitNoteShown = true;
    } else if (auto clone = App::Get<IGameplayManager>().GetController<SkillsController>()->GetCloneOfSkillById(skill.id)) {
        // Reached only when a clone was made; otherwise the loadout and the mark stay as they
        // were.
        loadout.push_back(std::move(clone));
        item.SetSelectionStatus(true);
    }
    RefreshData();
}

void PlayerInfoPopup::OfferPurchase(const SkillConfig& skill) {
    const User& user = _playerController->User();
    const bool gems = skill.currency == Common::CurrencyType::Gem;
    // Any currency but Gem is paid in coins. A price equal to the balance passes: with 100 coins,
    // a skill for 100 is offered and one for 101 is refused.
    const int balance = gems ? user.Gems : user.Coins;
    const std::string title = LocalizationExtension::Localize(skill.title);
    const std::string currency = SkillInfoPopup::CurrencyName(skill.currency);
    auto& ui = App::Get<IUIManager>();
    // The info and question popups translate what they are given: a title goes as its table key.
    if (skill.price > balance) {
        // Nothing is asked of the server; the player learns why the tap bought nothing.
        ui.DrawPopup<InfoPopup>(PopupMessage{std::string("Buy item"),
                                             Localized("Not enough funds: {0} costs {1} {2}(s), you have {3}.",
                                                       {title, std::to_string(skill.price), currency, std::to_string(balance)})});
        return;
    }
    // Taken by value, because the answer comes later, when a rebuild may have destroyed the item
    // that the skill was read from.
    const int id = skill.id;
    std::function<void(bool)> answer = [this, id](bool yes) {
        if (!yes) return;
        // Set before the call, so a failure raised during BuySkill itself is already recognized.
        _purchasePending = true;
        _playerController->BuySkill(id);
        // The busy popup comes earlier among the popups than this screen: raised, it covers the
        // items until the answer, so a second tap cannot start another purchase meanwhile.
        if (auto* busy = App::Get<IUIManager>().GetPopup<ProcessingPopup>()) busy->SetMainPriority();
    };
    // Above this screen, which comes later among the popups.
    ui.DrawPopup<QuestionPopup>(PopupMessage{std::string("Buy item"),
                                             Localized("Buy {0} for {1} {2}(s)?", {title, std::to_string(skill.price), currency}), answer},
                                true);
}

void PlayerInfoPopup::UserDataReloadedEventHandler() {
    // The copy keeps its edits: only what the server decides (owned skills, balances) is taken.
    if (!IsShown() || !_userCopy) return;
    BuildSkillItems();
    RefreshData();
}

void PlayerInfoPopup::BuySkillFailedEventHandler(const std::string& failure) {
    // The event also reports purchases that were not started here; without the flag those would
    // draw an error from this screen.
    if (!_purchasePending) return;
    _purchasePending = false;
    App::Get<IUIManager>().DrawPopup<InfoPopup>(PopupMessage{std::string("Buy Item Error"), failure});
}

void PlayerInfoPopup::SetUserDataFailedEventHandler(const std::string& failure) {
    // Empty unless a save from this screen awaits its answer, so failures of other saves are
    // passed over.
    if (!_savePending) return;
    // The server kept what it had: the user shows that again, then the server's own answer.
    User& user = _playerController->User();
    user.Avatar = _savePending->avatar;
    user.Skills = std::move(_savePending->skills);
    _savePending.reset();
    App::Get<IUIManager>().DrawPopup<InfoPopup>(PopupMessage{std::string("Save Error"), failure});
    _playerController->GetUserData();
}

void PlayerInfoPopup::SaveButtonOnClickHandler() {
    App::SoundClick();
    // Hiding resets _userCopy, so this pointer is what keeps the edits alive long enough to save
    // them.
    auto copy = _userCopy;
    App::Get<IUIManager>().HidePopup<PlayerInfoPopup>();
    if (!copy) return;
    User& user = _playerController->User();
    // The old values must be taken before the two assignments below, as they are what a refused
    // save puts back.
    _savePending = Loadout{user.Avatar, user.Skills};
    user.Avatar = copy->Avatar;
    user.Skills = copy->Skills;
    _playerController->SetUserData(true);
}

void PlayerInfoPopup::ResetButtonOnClickHandler() {
    App::SoundClick();
    // Goes back to the user's own loadout and avatar, not to an empty loadout.
    ResetCopy();
    _limitNoteShown = false;
    RefreshData();
}

void PlayerInfoPopup::CloseButtonOnClickHandler() {
    App::SoundClick();
    // Hiding drops the copy.
    App::Get<IUIManager>().HidePopup<PlayerInfoPopup>();
}

void PlayerInfoPopup::ChangeAvatarButtonOnClickHandler() {
    App::SoundClick();
    if (!_userCopy) return;
    auto& ui = App::Get<IUIManager>();
    // One subscription is held at a time: opening the avatar popup again replaces it, and hiding
    // this screen drops it.
    _avatarPopupClosed = ui.GetPopup<SelectAvatarPopup>()->PopupClosedEvent().Subscribe([this] {
        _avatarPopupClosed.Reset();
        RefreshData();
    });
    // Hands over the shared copy itself and not a duplicate, so an avatar set on it there is what
    // RefreshData shows on closing and what Save writes.
    ui.DrawPopup<SelectAvatarPopup>(_userCopy);
}

}  // namespace Quillmoor::Lanefall

/*
 * Keeps a row of items for the local user's skills and lets the player pick one, set an amount and
 * send it down a line. The items live from the start of a mode to its end, while _mainPlayer and
 * the energy subscription belong to one showing, from FillWith to Hide. While the popup is shown
 * with a player, changes of selection, amount and energy all end in
 * EnergyValueChangedEventHandler, which rewrites the cost text and the amount's colour. Init has
 * to run before the popup is shown, since it fetches the managers and controllers used everywhere
 * else.
 */
#include "game/UI/Popup/SelectCharacterLinePopup.h"

#include <stdexcept>
#include <string>

#include "game/App.h"
#include "game/Gameplay/Controllers/CameraController.h"
#include "game/Gameplay/Controllers/LevelController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Gameplay/Objects/Skills/SkillBase.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/Model/SkillConfig.h"
#include "game/UI/Elements/GameActionItem.h"
#include "game/UI/Elements/KeyboardPlay.h"
#include "game/UI/Elements/NumberText.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
using Common::Direction;

constexpr int kLineTutorialTrigger = 7;
constexpr engine::Color kShortColor{1, 0, 0, 1};
// The six line buttons: the first temple's side, then the second's.
constexpr const char* kLineButtons[6] = {
    "Image_Map/Panel_LinesLeft/Line_Left",  "Image_Map/Panel_LinesLeft/Line_Right",  "Image_Map/Panel_LinesLeft/Line_Center",
    "Image_Map/Panel_LinesRight/Line_Left", "Image_Map/Panel_LinesRight/Line_Right", "Image_Map/Panel_LinesRight/Line_Center"};
// Bind indexes this with i % 3, so the order must match each group of three in kLineButtons.
constexpr Direction kLineDirections[3] = {Direction::Left, Direction::Right, Direction::Forward};
// Template labels whose authored English text is their localization key.
}  // namespace

SelectCharacterLinePopup::SelectCharacterLinePopup() : UIPopup("SelectCharacterLinePopup") {}

SelectCharacterLinePopup::~SelectCharacterLinePopup() = default;

void SelectCharacterLinePopup::Init() {
    _uiManager = &App::Get<IUIManager>();
    _loadObjectsManager = &App::Get<ILoadObjectsManager>();
    _gameplayManager = &App::Get<IGameplayManager>();
    _levelController = _gameplayManager->GetController<LevelController>();
    _modesController = _gameplayManager->GetController<ModesController>();
    _playerController = _gameplayManager->GetController<PlayerController>();
    _cameraController = _gameplayManager->GetController<CameraController>();
    // Builds, binds and hides.
    UIPopup::Init();
    // Subscribed after the base Init, so the widgets are bound before a mode event can fill or
    // select items.
    if (_modesController) {
        _modeStarted = _modesController->ModeStartedEvent().Subscribe([this](Common::MatchType) { ModeStartedEventHandler(); });
        _modeEnded = _modesController->ModeEndedEvent().Subscribe([this](Common::MatchType) { ModeEndedEventHandler(); });
    }
    _keyboardPlay = std::make_unique<KeyboardPlay>(*this);
}

void SelectCharacterLinePopup::Bind() {
    auto& parts = Parts();
    parts.OnClick("Button_Close", [this] { CloseButtonOnClickHandler(); });
    for (int i = 0; i < 6; ++i) {
        const Direction direction = kLineDirections[i % 3];
        // For example, i = 4 is the second side's Line_Right, and 4 % 3 = 1 gives
        // Direction::Right. The direction is captured by value because the loop variable is gone
        // by the time of a click.
        parts.OnClick(kLineButtons[i], [this, direction] { SelectLineButtonOnClickHandler(direction); });
        _selectLineButtons[i] = &parts.Object(kLineButtons[i]);
    }
    _levelImage = &parts.Get<engine::Image>("Image_Map");
    _parentOfGameActionsItems = parts.Object("Panel_Skills/ScrollRect_Skills/Viewport/Group").transform();
    parts.OnClick("Panel_SkillOverview/Button_Plus", [this] { PlusButtonOnClickHandler(); });
    parts.OnClick("Panel_SkillOverview/Button_Minus", [this] { MinusButtonOnClickHandler(); });
    _amountText = &parts.Get<engine::Text>("Panel_SkillOverview/Panel_Amount/Text_Amount");
    _skillTitleText = &parts.Get<engine::Text>("Panel_SkillOverview/Text_Title");
    _skillDescriptionText = &parts.Get<engine::Text>("Panel_SkillOverview/Text_Description");
    _skillStatsText = &parts.Get<engine::Text>("Panel_SkillOverview/Text_Stats");
    _energyValueText = &parts.Get<engine::Text>("Text_EnergyValue");
    _skillPreviewImage = &parts.Get<engine::Image>("Panel_SkillOverview/Image_Preview");
    // Read before anything here turns the text red, as this is the colour it goes back to when the
    // action is usable.
    _defaultAmountTextColor = _amountText->color;
}

void SelectCharacterLinePopup::Dispose() {
    // The keyboard helper was built on this popup and the handlers capture this, so all of them go
    // before the base class takes the popup down.
    _keyboardPlay.reset();
    _modeStarted.Reset();
    _modeEnded.Reset();
    _energyChanged.Reset();
    UIPopup::Dispose();
}

void SelectCharacterLinePopup::Fill() {
    throw std::logic_error("Show function without parameters didnt implemented. Please use parametrized version");
}

void SelectCharacterLinePopup::FillWith(const std::any& data) {
    (void)data;
    auto mode = _modesController ? _modesController->CurrentMode() : nullptr;
    _mainPlayer = mode ? mode->GetMainPlayer() : nullptr;
    const Level* level = _levelController ? _levelController->CurrentLevel() : nullptr;
    if (level) _levelImage->SetSprite(_loadObjectsManager->GetObjectByPath<engine::Sprite>("Images/Minimap/" + level->name));
    // With no mode at all the first temple's buttons are shown.
    SetLineButtons(!mode || mode->GetMainTemple() == mode->FirstTemple());
    if (_cameraController && _cameraController->MarkerObject()) _cameraController->MarkerObject()->SetActive(false);
    // Reset even if there is no player this time; otherwise showing again without a Hide in
    // between would go on listening to the previous player's energy.
    _energyChanged.Reset();
    if (_mainPlayer) _energyChanged = _mainPlayer->Energy.ValueChangedEvent().Subscribe([this](float, float) { EnergyValueChangedEventHandler(); });
    // Comes after _mainPlayer is set, because the cost text is refreshed only when there is a
    // player. Each showing starts again from the smallest amount.
    RefreshSelectedAmount(kMinAmount, false);
    App::Get<ITutorialManager>().CheckForTrigger(kLineTutorialTrigger);
}

void SelectCharacterLinePopup::SetLineButtons(bool firstSide) {
    // With firstSide true, indexes 0 to 2 are shown and 3 to 5 hidden; with false it is the other
    // way round.
    for (int i = 0; i < 6; ++i) _selectLineButtons[i]->SetActive((i < 3) == firstSide);
}

void SelectCharacterLinePopup::Hide() {
    UIPopup::Hide();
    // _mainPlayer is set only while a showing has a player, so a second Hide in a row stops here
    // and does not touch the marker again.
    if (!_mainPlayer) return;
    if (_cameraController && _cameraController->MarkerObject()) _cameraController->MarkerObject()->SetActive(true);
    _energyChanged.Reset();
    _mainPlayer.reset();
}

void SelectCharacterLinePopup::Update() {
    // Comes before the gameplay check, so that items still pending from the mode's start appear
    // even if gameplay is not running yet.
    FillItems();
    if (!_gameplayManager || !_gameplayManager->GamePlayStarted()) return;
    // A copy: an item's update never changes the list, but a handler it raises might.
    auto items = _gameActionsItems;
    for (auto& item : items) item->Update();
}

std::shared_ptr<Player> SelectCharacterLinePopup::MainPlayer() const {
    if (_mainPlayer) return _mainPlayer;
    auto mode = _modesController ? _modesController->CurrentMode() : nullptr;
    return mode && mode->ModeStarted() ? mode->GetMainPlayer() : nullptr;
}

void SelectCharacterLinePopup::ModeStartedEventHandler() {
    // Dropping the old row first keeps a second start without an end between from doubling the
    // items.
    ClearItems();
    _itemsPending = true;
    FillItems();
}

// A mode whose level is open already starts inside its own construction, before the modes
// controller holds it; the items then follow on the next update.
void SelectCharacterLinePopup::FillItems() {
    auto mode = _modesController ? _modesController->CurrentMode() : nullptr;
    // While something is missing the flag stays set and the next Update tries again. Past this
    // line it is cleared, so the row is built at most once per mode start, even when the user
    // turns out to have no player in the mode.
    if (!_itemsPending || !mode || !mode->ModeStarted() || !_playerController) return;
    _itemsPending = false;
    auto owner = mode->GetPlayerById(_playerController->User().Id);
    if (!owner) return;
    for (const auto& skill : _playerController->User().Skills) {
        if (!skill) continue;
        auto item = std::make_shared<GameActionItem>(_parentOfGameActionsItems, owner, skill);
        // Taken before the item is added, so the first one gets "1". Null skills are skipped above
        // and leave no gap in the numbering.
        const std::string position = std::to_string(_gameActionsItems.size() + 1);
        // Named by position, which is also the key that selects it.
        item->SelfObject()->SetName("Item_GameAction_" + position);
        // Only positions with a single digit have a key: the tenth item finds nine before it and
        // gets an empty hint.
        item->SetKeyHint(_gameActionsItems.size() < 9 ? position : std::string());
        _itemSubscriptions.push_back(item->SelectedEvent().Subscribe([this](GameActionItem* selected) { SelectGameActionItem(selected); }));
        _gameActionsItems.push_back(std::move(item));
    }
    // Selecting the first item fills the overview straight away, so a row with items has a
    // selected action from the start.
    if (!_gameActionsItems.empty()) SelectGameActionItem(_gameActionsItems.front().get());
}

void SelectCharacterLinePopup::ModeEndedEventHandler() {
    // Without this, an Update after the end could still build the row that the ended mode was
    // waiting for.
    _itemsPending = false;
    ClearItems();
}

void SelectCharacterLinePopup::ClearItems() {
    // The subscriptions end before the items are disposed, so no selection can arrive from an item
    // on its way out. The selected item is a raw pointer into this list and has to be cleared
    // along with it.
    _itemSubscriptions.clear();
    for (auto& item : _gameActionsItems) item->Dispose();
    _gameActionsItems.clear();
    _selectedGameActionItem = nullptr;
}

void SelectCharacterLinePopup::SelectGameActionItem(GameActionItem* item) {
    if (!item) return;
    // Not owned: the pointer must come from _gameActionsItems and is valid only until ClearItems.
    // Selecting the current item again is allowed, and a change of language relies on it to
    // rewrite the texts.
    _selectedGameActionItem = item;
    for (auto& other : _gameActionsItems) {
        if (other.get() == item) other->Select();
        else other->Deselect();
    }
    const SkillConfig& config = item->GetSkillConfig();
    _skillDescriptionText->SetText(LocalizationExtension::Localize(config.description));
    _skillTitleText->SetText(LocalizationExtension::Localize(config.title));
    _skillPreviewImage->SetSprite(_loadObjectsManager->GetObjectByPath<engine::Sprite>("Images/Skills/" + config.icon));
    _skillStatsText->SetText(LocalizationExtension::Localize("{0} per unit, cooldown {1} s",
                                                             {NumberText::Format(config.energyCost), NumberText::Format(config.cooldown)}));
    // Looks at readiness alone. With a player set, the refresh below sets the colour again and
    // counts the energy as well.
    _amountText->color = item->ReadyToUse() ? _defaultAmountTextColor : kShortColor;
    // Shown at once, not from the next change of energy.
    if (_mainPlayer) EnergyValueChangedEventHandler();
}

void SelectCharacterLinePopup::RefreshSelectedAmount(int amount, bool append) {
    const int wanted = amount + (append ? _amountSelected : 0);
    // With append the amount is a step, otherwise it is the new value. At 10 a plus asks for 11
    // and stays at 10; at 1 a minus asks for 0 and stays at 1.
    _amountSelected = engine::Mathf::Clamp(wanted, kMinAmount, kMaxAmount);
    _amountText->SetText(std::to_string(_amountSelected));
    if (_mainPlayer) EnergyValueChangedEventHandler();
}

void SelectCharacterLinePopup::PlusButtonOnClickHandler() {
    App::SoundClick();
    RefreshSelectedAmount(1, true);
}

void SelectCharacterLinePopup::MinusButtonOnClickHandler() {
    App::SoundClick();
    RefreshSelectedAmount(-1, true);
}

bool SelectCharacterLinePopup::IsEnoughEnergyForSelectedGameAction() const {
    auto player = MainPlayer();
    if (!player || !_selectedGameActionItem) return false;
    const float cost = static_cast<float>(_selectedGameActionItem->Skill().EnergyCost()) * static_cast<float>(_amountSelected);
    // Having exactly the cost is enough: a unit cost of 3 at amount 4 needs 12, and an energy of
    // 12 passes.
    return player->Energy.Value() >= cost;
}

void SelectCharacterLinePopup::EnergyValueChangedEventHandler() {
    if (!_mainPlayer || !_selectedGameActionItem) {
        // With no player or no selection there is no cost to compare, so the text is emptied
        // rather than left with old figures.
        _energyValueText->SetText(std::string());
        return;
    }
    const bool enough = IsEnoughEnergyForSelectedGameAction();
    std::string cost = std::to_string(_selectedGameActionItem->Skill().EnergyCost() * _amountSelected);
    if (!enough) cost = "<color=red>" + cost + "</color>";
    std::string text = cost + "/{0}";
    // Halves round to the even number, so 2.5 shows as 2 and 3.5 as 4. Only the shown figure is
    // rounded; the check above uses the exact energy.
    text.replace(text.find("{0}"), 3, std::to_string(engine::Mathf::RoundToIntHalfEven(_mainPlayer->Energy.Value())));
    _energyValueText->SetText(text);
    RefreshAmountTextColor();
}

void SelectCharacterLinePopup::RefreshAmountTextColor() {
    const bool usable = _selectedGameActionItem && _selectedGameActionItem->ReadyToUse() && IsEnoughEnergyForSelectedGameAction();
    _amountText->color = usable ? _defaultAmountTextColor : kShortColor;
}

void SelectCharacterLinePopup::SelectLineButtonOnClickHandler(Direction direction) {
    // The same three conditions as in RefreshAmountTextColor, tested again at the press because an
    // action's readiness may have changed since the colour was last set.
    if (_selectedGameActionItem && _selectedGameActionItem->ReadyToUse() && IsEnoughEnergyForSelectedGameAction()) {
        App::SoundClick();
        _selectedGameActionItem->DoAction(direction, _amountSelected);
        // Must follow DoAction, which takes the amount the player chose; after this it is back to
        // 1.
        RefreshSelectedAmount(kMinAmount, false);
        // A copy: the list is the mode's and a spawn never ends it, but stays safe if it did.
        auto items = _gameActionsItems;
        for (auto& item : items) item->Cooldown(true);
        // Hiding comes last, as Hide lets go of the player that the steps above still use to
        // refresh the cost.
        _uiManager->HidePopup<SelectCharacterLinePopup>();
        return;
    }
    App::Get<ISoundManager>().PlaySound(Common::SoundType::ActionFailed, kActionFailedVolume);
}

void SelectCharacterLinePopup::CloseButtonOnClickHandler() {
    _uiManager->HidePopup<SelectCharacterLinePopup>();
    App::SoundClick();
}

}  // namespace Quillmoor::Lanefall

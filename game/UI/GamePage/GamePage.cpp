/*
 * Drives the match screen from two sides: events of the modes and battle controllers switch it
 * between waiting, battle and finished, while Update polls the controllers for what changes from
 * frame to frame. Init has to fetch the controllers and bind the widgets before a handler can run.
 * Floating views are keyed by object pointer and kept while the object is registered, alive and on
 * screen; a sweep number exposes those whose object has left. The minimap pass shares the identity
 * cache with that sweep and trims it after stamping the registered objects.
 */
#include "game/UI/GamePage/GamePage.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/App.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/CameraController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Objects/Characters/Base/HealthBar.h"
#include "game/Gameplay/Objects/IIdentifiableObject.h"
#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/Modes/PvpMode.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/Tools/TimeSpan.h"
#include "game/UI/GamePage/HudAnchor.h"
#include "game/UI/GamePage/PlayerInfoItem.h"
#include "game/UI/GamePage/UISpecialSkill.h"
#include "game/UI/GamePage/UIStatBar.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr const char* kWaitingText = "Waiting for opponent";
constexpr const char* kReconnectingText = "Opponent reconnecting...";
constexpr const char* kCountdownText = "Match will start in {0} seconds";
constexpr const char* kMinimapPath = "Image_Minimap/Image_Map/Image_Markers/Image_RealMap";

// Seconds in whole milliseconds: a float counted down frame by frame lands a hair beside the whole
// second (2.9999998, 3.0000002), which must read as that second.
double Milliseconds(float seconds) { return std::nearbyint(static_cast<double>(seconds) * 1000.0); }

// An object without an owner belongs to nobody, so the answer is false rather than a null
// dereference.
bool OwnedBy(const IObject& object, const std::string& userId) {
    auto owner = object.Owner();
    return owner && owner->Id == userId;
}
}  // namespace

GamePage::GamePage() : UIPage("GamePage", kTemplate) {}
// Defaulted here because the header only forward-declares UIStatBar, UISpecialSkill and
// PlayerInfoItem, and unique_ptr needs the complete types to delete them.
GamePage::~GamePage() = default;

// Rounding to milliseconds comes before the ceiling: 3.0000002 becomes 3000 ms and reads 3, where
// a plain ceiling would give 4. A real fraction still rounds up, so 2.1 also reads 3.
std::string GamePage::CountdownText(float timeToStartMatch, const std::string& format) {
    const auto seconds = static_cast<long long>(std::ceil(Milliseconds(timeToStartMatch) / 1000.0));
    return LocalizationExtension::Put(format, {std::to_string(seconds)});
}

// Negative times are held at zero. The milliseconds are turned into ticks, so 65.4 s is 65400 ms
// and shows as 01:05, the part second being dropped.
std::string GamePage::MatchTimerText(float matchTime) {
    const double ms = std::max(0.0, Milliseconds(matchTime));
    Helpers::TimeSpan span{static_cast<std::int64_t>(ms) * (Helpers::TimeSpan::kTicksPerSecond / 1000)};
    return span.ToString("mm\\:ss");
}

void GamePage::Init() {
    _uiManager = &App::Get<IUIManager>();
    _loadObjectsManager = &App::Get<ILoadObjectsManager>();
    _gameplayManager = &App::Get<IGameplayManager>();
    _cameraController = _gameplayManager->GetController<CameraController>();
    _battleController = _gameplayManager->GetController<BattleController>();
    _modesController = _gameplayManager->GetController<ModesController>();
    _playerController = _gameplayManager->GetController<PlayerController>();
    // The widget references used below are filled in by Bind, so the base Init has to come before
    // them and before the subscriptions, whose handlers touch the same widgets.
    UIPage::Init();

    if (_modesController) {
        // The handlers capture this, so the subscription handles are kept in the page and end with
        // it.
        _subscriptions.push_back(_modesController->ModeStartedEvent().Subscribe([this](Common::MatchType) { ModeStartedEventHandler(); }));
        _subscriptions.push_back(_modesController->ModeEndedEvent().Subscribe([this](Common::MatchType) { ModeEndedEventHandler(); }));
    }
    if (_battleController)
        _subscriptions.push_back(_battleController->MatchStartedEvent().Subscribe([this](std::shared_ptr<Match>) { MatchStartedEventHandler(); }));
    _appInfoText->SetText(App::Get<IDataManager>().GetAppInfo().ToString());
    _mainPlayerInfoItem->Unset();
    _opponentPlayerInfoItem->Unset();
    Self()->SetActive(false);
}

void GamePage::Bind() {
    _parentOfStatBars.Reset(Parts().Object("StatBars").transform());
    _parentOfSpecialSkills.Reset(Parts().Object("SpecialSkills").transform());
    _pauseButton.Reset(&Parts().OnClick("Button_Pause", [this] { PauseButtonOnClickHandler(); }));
    _selectLineButton.Reset(&Parts().OnClick("Image_SelectLine/Button_SelectLine", [this] { SelectLineButtonOnClickHandler(); }));
    _mainPlayerInfoItem = std::make_unique<PlayerInfoItem>(Parts().Object("Panel_MainPlayerInfo"));
    _opponentPlayerInfoItem = std::make_unique<PlayerInfoItem>(Parts().Object("Panel_OpponentPlayerInfo"));
    _panelOfMatchBegin.Reset(&Parts().Object("Panel_MatchBegin"));
    _infoOfMatchText.Reset(&Parts().Get<engine::Text>("Panel_MatchBegin/Text_TimeToStartMatch"));
    _appInfoText.Reset(&Parts().Get<engine::Text>("Text_AppInfo"));
    _matchTimerText.Reset(&Parts().Get<engine::Text>("Panel_MatchTimer/Text_Title"));
    _minimapImageTransform.Reset(&Parts().Rect(kMinimapPath));
    // Built from the reference set on the line above, so the two cannot change places.
    _minimapMarkers = std::make_unique<MinimapMarkers>(*_minimapImageTransform);
}

// Puts the page in its waiting state: start panel open, pause off, and the world drawing its own
// health bars until a match starts.
void GamePage::Show() {
    _panelOfMatchBegin->SetActive(true);
    _infoOfMatchText->SetText(LocalizationExtension::Localize(kWaitingText));
    // Nothing to pause before the battle, whatever the last match left the button at.
    _pauseButton->SetInteractable(false);
    HealthBar::SetDrawnByHud(false);
    UIPage::Show();
}

void GamePage::OnLanguageChanged() {
    // The countdown is written every frame; the wait before it is not.
    if (_panelOfMatchBegin.Get() && _battleController && _panelOfMatchBegin->activeSelf() && !_battleController->MatchPendingToStart())
        _infoOfMatchText->SetText(LocalizationExtension::Localize(kWaitingText));
}

// Clearing the pending flag stops a later Update from filling panels that were just emptied. The
// floating views are not touched here; they go when the mode ends.
void GamePage::Hide() {
    _playersPending = false;
    _mainPlayerInfoItem->Unset();
    _opponentPlayerInfoItem->Unset();
    HealthBar::SetDrawnByHud(false);
    UIPage::Hide();
}

void GamePage::ModeStartedEventHandler() {
    _pauseButton->SetInteractable(false);
    // A false result leaves the flag set, and Update tries again each frame until the mode is
    // available and started.
    _playersPending = !FillPlayers();
}

// A level that is open already starts the mode while it is still being made, before the modes
// controller holds it; the panels are then filled on the next update.
bool GamePage::FillPlayers() {
    auto mode = _modesController->CurrentMode();
    if (!mode || !mode->ModeStarted()) return false;
    _mainPlayerInfoItem->Set(mode->GetMainPlayer());
    _opponentPlayerInfoItem->Set(mode->GetOpponentPlayer());
    return true;
}

void GamePage::MatchStartedEventHandler() {
    _panelOfMatchBegin->SetActive(false);
    // A page that is not active leaves the world's bars on; Update makes the switch on its first
    // active frame of the match.
    _pauseButton->SetInteractable(true);
    // From here the page floats the health bars; the world's own would double them.
    if (Self() && Self()->activeSelf()) HealthBar::SetDrawnByHud(true);
    App::Get<ITutorialManager>().CheckForTrigger(6);
}

void GamePage::ModeEndedEventHandler() {
    _playersPending = false;
    ResetViews();
    _minimapMarkers->Clear();
    HealthBar::SetDrawnByHud(false);
}

// Each view is disposed before its map entry is destroyed. The identities go too, so the next mode
// starts with an empty cache.
void GamePage::ResetViews() {
    for (auto& [object, entry] : _statBarsInView) entry.bar->Dispose();
    _statBarsInView.clear();
    for (auto& [object, view] : _specialSkillsInView) view->Dispose();
    _specialSkillsInView.clear();
    _identities.clear();
}

// Writes only on a difference, since callers pass the same string for many frames in a row: the
// timer text changes once a second.
void GamePage::SetText(engine::Text& text, const std::string& value) {
    if (text.text() != value) text.SetText(value);
}

void GamePage::Update() {
    if (!_battleController || !Self() || !Self()->activeSelf()) return;
    // Advanced before any TransformOf call of this frame, because ForgetIdentities takes an older
    // stamp to mean that the object is no longer registered.
    ++_frame;
    if (_playersPending) _playersPending = !FillPlayers();
    if (_battleController->MatchStarted()) {
        // Covers a page shown while the match was already running, as Show and Hide both hand the
        // bars back to the world.
        if (!HealthBar::DrawnByHud()) HealthBar::SetDrawnByHud(true);
        UpdateCharactersViews();
        ShowOpponentReconnecting();
    }
    UpdateMinimap();
    if (!_gameplayManager->GamePlayStarted()) return;
    // Only one of the two texts is written per frame: the match timer when no start is pending,
    // otherwise the countdown.
    if (!_battleController->MatchPendingToStart()) {
        if (auto mode = _modesController->CurrentMode()) SetText(*_matchTimerText, MatchTimerText(mode->MatchTime()));
        return;
    }
    if (!_panelOfMatchBegin->activeSelf()) _panelOfMatchBegin->SetActive(true);
    SetText(*_infoOfMatchText, CountdownText(_battleController->TimeToStartMatch(), LocalizationExtension::Localize(kCountdownText)));
}

void GamePage::ShowOpponentReconnecting() {
    auto pvp = std::dynamic_pointer_cast<PvpMode>(_modesController->CurrentMode());
    const bool away = pvp && pvp->OpponentReconnecting();
    // The panel's own active state serves as the memory of what was shown, so the work is done
    // only when the connection state flips. During a match the panel is therefore open exactly
    // while the opponent is away.
    if (away == _panelOfMatchBegin->activeSelf()) return;
    _panelOfMatchBegin->SetActive(away);
    if (away) SetText(*_infoOfMatchText, LocalizationExtension::Localize(kReconnectingText));
}

void GamePage::DropSpecialSkill(const IObject* object) {
    auto view = _specialSkillsInView.find(object);
    if (view == _specialSkillsInView.end()) return;
    view->second->Dispose();
    _specialSkillsInView.erase(view);
}

// Looks the object up by address and does the cross-cast only when the cached handle has expired.
// A fresh entry holds an empty weak_ptr, which counts as expired, so first use and a reused
// address take the same path. A failed cast is cached as null and not tried again.
engine::Transform* GamePage::TransformOf(const std::shared_ptr<IObject>& object) {
    Identity& identity = _identities[object.get()];
    if (identity.object.expired()) {
        identity.object = object;
        identity.identifiable = dynamic_cast<IIdentifiableObject*>(object.get());
    }
    identity.seen = _frame;
    return identity.identifiable ? identity.identifiable->Transform() : nullptr;
}

// Objects that left the registry (or were freed) leave the cache once it holds many more than are
// registered.
void GamePage::ForgetIdentities(std::size_t registered) {
    // With 10 registered objects the cache may hold 52 entries; the 53rd triggers a clean-up. The
    // slack avoids scanning the whole map each frame for a few departed objects.
    if (_identities.size() <= 2 * registered + 32) return;
    std::erase_if(_identities, [this](const auto& entry) { return entry.second.seen != _frame || entry.second.object.expired(); });
}

// Adds, keeps or drops the floating views in one pass over the registry, then removes those whose
// object was not met, and finally moves the rest. A unit that leaves the screen loses its bar and
// gets a new one when it returns.
void GamePage::UpdateCharactersViews() {
    const engine::Camera* camera = _cameraController ? _cameraController->GameplayCamera() : nullptr;
    const engine::RectTransform* canvas = engine::RectTransform::Of(_uiManager->Canvas());
    std::optional<HudAnchor> anchor;
    if (camera && canvas) anchor.emplace(*camera, *canvas);
    // Without a camera or canvas this is null, nothing counts as in view, and the pass below drops
    // the views.
    const HudAnchor* placing = anchor ? &*anchor : nullptr;
    const std::string& localUserId = _playerController->User().Id;
    const auto& objects = _battleController->RegisteredObjects();
    // A new number per pass: bars met below are stamped with it, so an older stamp marks an object
    // that is no longer registered.
    ++_sweep;
    // By index, the count read at every step, as the registry may grow while views are built.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::shared_ptr<IObject>& object = objects[i];
        if (!object) continue;
        engine::Transform* transform = TransformOf(object);
        const bool inView = placing && transform && placing->InView(transform->position());
        auto bar = _statBarsInView.find(object.get());
        if (inView && !object->IsDead()) {
            if (bar != _statBarsInView.end()) {
                bar->second.seen = _sweep;
                continue;
            }
            _statBarsInView.emplace(object.get(), StatBarEntry{std::make_unique<UIStatBar>(*_parentOfStatBars, object), _sweep});
            // The skill view is made only together with a bar and dropped together with it, so its
            // keys are always a subset of the bars' keys.
            if (OwnedBy(*object, localUserId))
                _specialSkillsInView.emplace(object.get(), std::make_unique<UISpecialSkill>(*_parentOfSpecialSkills, object));
            continue;
        }
        if (bar != _statBarsInView.end()) {
            bar->second.bar->Dispose();
            _statBarsInView.erase(bar);
        }
        DropSpecialSkill(object.get());
    }

    // Views of objects that left the registry since the last sweep.
    for (auto& [object, entry] : _statBarsInView) {
        if (entry.seen == _sweep) continue;
        entry.bar->Dispose();
        // Erasing here would invalidate the iterator of the running loop, so the keys are
        // collected first. The objects behind them may already be freed; the pointers serve only
        // for lookup and must not be dereferenced.
        _uiIObjectComponentsToRemove.push_back(object);
    }
    if (!_uiIObjectComponentsToRemove.empty()) {
        for (const IObject* object : _uiIObjectComponentsToRemove) {
            _statBarsInView.erase(object);
            DropSpecialSkill(object);
        }
        _uiIObjectComponentsToRemove.clear();
    }

    // If placing is null, both maps have been emptied above, so no view is updated without an
    // anchor.
    for (auto& [object, entry] : _statBarsInView) entry.bar->Update(placing);
    for (auto& [object, view] : _specialSkillsInView) view->Update(placing);
}

// The camera jumps to where the minimap is touched; it needs the minimap's place on the screen,
// which moves with the window's size.
void GamePage::UpdateMinimap() {
    auto* map = _minimapImageTransform.Get();
    auto mode = _modesController->CurrentMode();
    if (!_cameraController || !map || !mode || !mode->ModeStarted()) return;
    auto* frame = map->parentRect();
    // The map's own rectangle stands in for the frame's when it has no parent.
    const engine::Rect view = map->ScreenRect(), real = frame ? frame->ScreenRect() : view;
    // Told again only when the layout moved it, so what the camera was told otherwise stands.
    if (!(view == _minimapView) || !(real == _minimapReal)) {
        _minimapView = view;
        _minimapReal = real;
        _cameraController->SetMinimapBorders(view, real);
    }
    engine::GameObject* marker = _cameraController->MarkerObject();
    // Copied into a local so that its address can be passed below; without a marker object a null
    // pointer goes instead, which hides the camera frame.
    const engine::Vector3 cameraAt = marker ? marker->transform()->position() : engine::Vector3{};
    const auto& objects = _battleController->RegisteredObjects();
    _minimapObjects.clear();
    for (const auto& object : objects)
        if (object) _minimapObjects.push_back({object.get(), TransformOf(object)});
    // Must follow the loop above, which stamps each registered object with this frame; run
    // earlier, it could evict entries still in use.
    ForgetIdentities(objects.size());
    _minimapMarkers->Update(_minimapObjects, _playerController->User().Id, _cameraController->MapView(), marker ? &cameraAt : nullptr);
}

void GamePage::PauseButtonOnClickHandler() {
    // As the back button: only a battle under way pauses, not a search, a load or the countdown.
    if (!_gameplayManager->GamePlayStarted() || !_battleController->MatchStarted()) return;
    _uiManager->DrawPopup<PausePopup>({}, false);
    App::SoundClick();
}

void GamePage::SelectLineButtonOnClickHandler() {
    if (!_gameplayManager->GamePlayStarted()) return;
    auto mode = _modesController->CurrentMode();
    if (!mode) return;
    auto player = mode->GetPlayerById(_playerController->User().Id);
    auto temple = player ? mode->GetTempleByOwner(*player) : nullptr;
    // The owner of the mode's first temple gets Left. The other side gets Right, and so does a
    // user for whom no player or temple is found.
    const Common::Direction side = temple && temple == mode->FirstTemple() ? Common::Direction::Left : Common::Direction::Right;
    _uiManager->DrawPopup<SelectCharacterLinePopup>(PopupMessage{side}, false);
    App::SoundClick();
}

engine::RectTransform* GamePage::MinimapImageTransform() const { return _minimapImageTransform.Get(); }

// Null when the object has no bar at present, for instance off screen. The pointer is good only
// until a later sweep or the end of the mode drops the bar.
const UIStatBar* GamePage::StatBarOf(const IObject* object) const {
    auto found = _statBarsInView.find(object);
    return found == _statBarsInView.end() ? nullptr : found->second.bar.get();
}

UISpecialSkill* GamePage::SpecialSkillOf(const IObject* object) const {
    auto found = _specialSkillsInView.find(object);
    return found == _specialSkillsInView.end() ? nullptr : found->second.get();
}

}  // namespace Quillmoor::Lanefall

/*
 * Builds the battle controllers, runs them every frame and turns outside events into changes of
 * the match. Init creates the controllers, fills the context shared with battle objects,
 * initialises the controllers and then subscribes to player, battle, app state and network events.
 * From there control arrives through those handlers: entering the game state creates a mode, a
 * lost connection cancels a running match, and received rewards lead to a result popup. EndGame
 * closes a match through the modes and battle controllers, and _gamePlayStarted tells the handlers
 * whether play is still going on.
 */
#include "game/Managers/GameplayManager.h"

#include "game/App.h"
#include "game/Gameplay/Controllers/AIController.h"
#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/CameraController.h"
#include "game/Gameplay/Controllers/CombatController.h"
#include "game/Gameplay/Controllers/LevelController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Controllers/PowerupsController.h"
#include "game/Gameplay/Controllers/SkillsController.h"
#include "game/Gameplay/Controllers/VFXController.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/INetworkManager.h"
#include "game/Managers/Interfaces/INotificationsManager.h"
#include "game/Managers/Interfaces/IScenesManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Tools/InternalTools.h"
#include "game/UI/Popup/PopupKinds.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"

namespace Quillmoor::Lanefall {

using Common::AppState;
using Common::MatchEndType;

void GameplayManager::Init() {
    _appStateManager = &App::Get<IAppStateManager>();
    _uiManager = &App::Get<IUIManager>();
    _dataManager = &App::Get<IDataManager>();
    _networkManager = &App::Get<INetworkManager>();

    _controllers.clear();
    // A new set of controllers: contexts handed out before (to objects of the old set) expire.
    _lifeToken = std::make_shared<const int>(0);
    // The controllers built with _battle receive it while its fields are still unset.
    // FillBattleContext later writes into this same object, so the constructors must not read the
    // fields, but Init of each controller can.
    _battle = std::make_shared<BattleContext>();
    _controllers.push_back(std::make_unique<LevelController>());
    _controllers.push_back(std::make_unique<AIController>(_battle));
    _controllers.push_back(std::make_unique<BattleController>());
    _controllers.push_back(std::make_unique<CameraController>());
    _controllers.push_back(std::make_unique<CombatController>());
    _controllers.push_back(std::make_unique<ModesController>(_battle));
    _controllers.push_back(std::make_unique<PlayerController>());
    _controllers.push_back(std::make_unique<VFXController>());
    _controllers.push_back(std::make_unique<SkillsController>(_battle));
    _controllers.push_back(std::make_unique<PowerupsController>(_battle));
    // Complete before any controller initialises, since initialising may already build battle objects.
    FillBattleContext();
    for (auto& controller : _controllers) controller->Init();

    // Looked up before the subscriptions are made, because the app state and network handlers use
    // _modesController without a null check.
    _modesController = GetController<ModesController>();
    auto* player = GetController<PlayerController>();
    auto* battle = GetController<BattleController>();
    // Starting from an empty list keeps a repeated Init from adding a second set of handlers
    // beside the first.
    _subscriptions.clear();
    _subscriptions.push_back(player->GetGameConfigSuccessEvent().Subscribe([this](std::shared_ptr<const GameConfig> c) { GetGameConfigSuccessEventHandler(std::move(c)); }));
    _subscriptions.push_back(battle->MatchStartedEvent().Subscribe([](std::shared_ptr<Match>) {
        engine::World::Current().Subsystem<engine::Haptics>().SoftImpact();
    }));
    // Frame time is stored from the registration of a match, not from MatchStartedEvent, which
    // only triggers a haptic impact. The end of the match stops it again.
    _subscriptions.push_back(battle->MatchRegisteredEvent().Subscribe([this](std::shared_ptr<Match>) { _readyToSyncTime = true; }));
    _subscriptions.push_back(battle->MatchEndedEvent().Subscribe([this](std::shared_ptr<Match>) { _readyToSyncTime = false; }));
    _subscriptions.push_back(player->GetMatchRewardsSuccessEvent().Subscribe([this](const MatchRewardsData& d) { GetMatchRewardsSuccessEventHandler(d); }));
    _subscriptions.push_back(player->GetMatchRewardsFailedEvent().Subscribe([this](const std::string& e) { GetMatchRewardsFailedEventHandler(e); }));
    _subscriptions.push_back(_appStateManager->AppStateChangedEvent().Subscribe([this](AppState s) { AppStateChangedEventHandler(s); }));
    _subscriptions.push_back(_networkManager->NetworkStatusChangedEvent().Subscribe([this](bool s) { NetworkStatusChangedEventHandler(s); }));
}

// GetController can only find what is already in _controllers, so this has to run after the last
// push_back in Init.
void GameplayManager::FillBattleContext() {
    BattleContext& battle = *_battle;
    battle.gameplay = this;
    battle.loadObjects = &App::Get<ILoadObjectsManager>();
    battle.sound = &App::Get<ISoundManager>();
    battle.scenes = &App::Get<IScenesManager>();
    battle.tutorial = &App::Get<ITutorialManager>();
    battle.notifications = &App::Get<INotificationsManager>();
    battle.ai = GetController<AIController>();
    battle.battle = GetController<BattleController>();
    battle.camera = GetController<CameraController>();
    battle.combat = GetController<CombatController>();
    battle.level = GetController<LevelController>();
    battle.modes = GetController<ModesController>();
    battle.players = GetController<PlayerController>();
    battle.powerups = GetController<PowerupsController>();
    battle.skills = GetController<SkillsController>();
    battle.vfx = GetController<VFXController>();
    battle.world = &engine::World::Current();
    battle.autoplay = App::Instance().Options().autoplay;
    // Init replaces _lifeToken before calling this, so the context watches the token of the new
    // set and not the one just dropped.
    battle.manager = _lifeToken;
}

// Outside a registered match _deltaTime is not reset; DeltaTime() then keeps returning the last
// value stored.
void GameplayManager::Update() {
    for (auto& controller : _controllers) controller->Update();
    // Controllers see the frame time stored during the previous frame.
    if (_readyToSyncTime) _deltaTime = engine::World::Current().time().deltaTime();
}

// The delayed end of the match goes first, since its callback uses this manager and its
// controllers. Subscriptions go before the controllers are disposed, so nothing raised during
// their disposal comes back into the handlers here.
void GameplayManager::Dispose() {
    _endGameDelay.Kill();
    _subscriptions.clear();
    for (auto& controller : _controllers) controller->Dispose();
}

// The new configuration is stored before the event is raised, so a listener that calls
// GetGameConfig gets the new one. Holders of the previous shared pointer keep their old object.
void GameplayManager::GetGameConfigSuccessEventHandler(std::shared_ptr<const GameConfig> config) {
    _gameConfig = std::move(config);
    _gameConfigUpdatedEvent.Raise();
}

void GameplayManager::AppStateChangedEventHandler(AppState state) {
    if (state == AppState::Main) {
        // The controllers are reset before the scene change is requested. States other than Main
        // and Game leave the battle untouched.
        ResetGameplay();
        App::Get<IScenesManager>().ChangeScene(AppState::Main);
    } else if (state == AppState::Game) {
        // Set before the mode is created, so code that runs during its creation already sees
        // GamePlayStarted() as true.
        _gamePlayStarted = true;
        _modesController->SetCurrentMode(_modesController->CreateMode(_modesController->CurrentModeType()));
    }
}

void GameplayManager::ResetGameplay() {
    _gamePlayStarted = false;
    App::Get<ISoundManager>().StopSound(Common::SoundType::GameBackground);
    for (auto& controller : _controllers) controller->ResetAll();
}

// A canceled match is closed within this call. Any other end plays its effects first and closes
// the match five seconds later, so callers must not expect EndMatch to have run on return.
void GameplayManager::EndGame(const std::string& winner, MatchEndType matchEndType) {
    _uiManager->HidePopup<SelectCharacterLinePopup>();
    _uiManager->HidePopup<PausePopup>();
    // Cleared at once and not after the delay: a connection lost during those five seconds is then
    // ignored by NetworkStatusChangedEventHandler and cannot cancel a match already decided.
    _gamePlayStarted = false;
    auto* battle = GetController<BattleController>();
    if (matchEndType == MatchEndType::Canceled) {
        _modesController->EndGame(true);
        battle->EndMatch(winner, matchEndType);
        return;
    }
    engine::World::Current().Subsystem<engine::Haptics>().HeavyImpact();
    if (matchEndType == MatchEndType::Win) {
        auto mode = _modesController->CurrentMode();
        // Both the mode and its opponent temple may be null; the win then continues without the
        // temple's death.
        if (auto temple = mode ? mode->GetOpponentTemple() : nullptr) temple->Die();
    }
    GetController<CameraController>()->MoveCameraAtMatchEnd(matchEndType);
    // The winner is captured by value because the caller's string may be gone when the action
    // runs. The handle is kept so that Dispose can stop it.
    _endGameDelay = Helpers::InternalTools::DoActionDelayed([this, winner, matchEndType] {
        _modesController->EndGame(false);
        GetController<BattleController>()->EndMatch(winner, matchEndType);
    }, 5.0f);
}

void GameplayManager::GetMatchRewardsSuccessEventHandler(const MatchRewardsData& data) {
    // Without a current match no popup is drawn, but the user data is still requested.
    if (auto match = GetController<BattleController>()->CurrentMatch()) FinishMatchWithRewards(*match, data);
    GetController<PlayerController>()->GetUserData();
}

void GameplayManager::FinishMatchWithRewards(const Match& match, const MatchRewardsData& data) {
    if (match.EndType == MatchEndType::Lose) {
        int coins = CalculateAmountOfReward({data.loser}, Common::CurrencyType::Coin);
        // The first text is the coin total times 512, the second the plain total: 10 coins give
        // "5120" and "10". The win branch multiplies by 1024, giving "10240" and "10".
        _uiManager->DrawPopup<DefeatPopup>(PopupMessage{std::to_string(coins * 512), std::to_string(coins)}, false);
    } else if (match.EndType == MatchEndType::Win) {
        int coins = CalculateAmountOfReward({data.winner}, Common::CurrencyType::Coin);
        _uiManager->DrawPopup<WonPopup>(PopupMessage{std::to_string(coins * 1024), std::to_string(coins)}, false);
    }
}

// Adds the matching amounts of a list and then descends into each entry's own rewards; an empty
// list returns 0 and ends the recursion. For a Coin entry of 5 and a gift holding Coin 3 and Gem
// 2, the Coin total is 8 and the Gem total is 2.
int GameplayManager::CalculateAmountOfReward(const std::vector<RewardInfoConfig>& rewards, Common::CurrencyType currencyType) {
    int total = 0;
    for (const auto& reward : rewards) {
        if ((currencyType == Common::CurrencyType::Coin && reward.rewardType == Common::RewardType::Coin) ||
            (currencyType == Common::CurrencyType::Gem && reward.rewardType == Common::RewardType::Gem))
            total += reward.amount;
        total += CalculateAmountOfReward(reward.rewards, currencyType);
    }
    return total;
}

void GameplayManager::GetMatchRewardsFailedEventHandler(const std::string&) {
    // The popup carries this action for returning to the main state; nothing changes state here
    // until it is invoked.
    std::function<void()> backToMenu = [] { App::Get<IAppStateManager>().ChangeAppState(AppState::Main); };
    _uiManager->DrawPopup<InfoPopup>(PopupMessage{std::string("Network error"), std::string("Failed to get match rewards from server."), backToMenu}, false);
}

// Acts only on a connection lost during play. The opponent is passed as winner, or an empty id
// when there is no mode or no opponent.
void GameplayManager::NetworkStatusChangedEventHandler(bool status) {
    if (status || !_gamePlayStarted) return;
    auto mode = _modesController->CurrentMode();
    auto opponent = mode ? mode->GetOpponentPlayer() : nullptr;
    EndGame(opponent ? opponent->Id : std::string(), MatchEndType::Canceled);
}

}  // namespace Quillmoor::Lanefall

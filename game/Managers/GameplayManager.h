// Owns the battle: creates and ticks the ten controllers, keeps the game configuration, refreshes
// the battle frame time while a match runs, reacts to state changes, and ends matches.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Gameplay/BattleContext.h"
#include "game/Gameplay/Objects/Match/Match.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Model/MatchRewardsData.h"
#include "engine/core/Tween.h"

namespace Quillmoor::Lanefall {

class IAppStateManager;
class IUIManager;
class IDataManager;
class INetworkManager;
class ModesController;

class GameplayManager : public IGameplayManager {
public:
    void Init() override;
    void Update() override;
    void Dispose() override;

    engine::Event<>& GameConfigUpdatedEvent() override { return _gameConfigUpdatedEvent; }
    bool GamePlayStarted() const override { return _gamePlayStarted; }
    float DeltaTime() const override { return _deltaTime; }
    std::shared_ptr<const GameConfig> GetGameConfig() const override { return _gameConfig; }
    void EndGame(const std::string& winner, Common::MatchEndType matchEndType) override;

    // Shows the won or defeat popup with the coins of the reward; other end types show nothing.
    void FinishMatchWithRewards(const Match& match, const MatchRewardsData& matchRewardsData);
    // The amount of one currency in reward trees (gift nodes count only through their contents).
    static int CalculateAmountOfReward(const std::vector<RewardInfoConfig>& rewards, Common::CurrencyType currencyType);
    void ResetGameplay();
    // The context every battle object of this manager is built with; none before Init.
    BattleContextPtr Battle() const { return _battle; }

protected:
    std::size_t ControllerCount() const override { return _controllers.size(); }
    IController* ControllerAt(std::size_t index) const override { return _controllers[index].get(); }

private:
    void FillBattleContext();
    void GetGameConfigSuccessEventHandler(std::shared_ptr<const GameConfig> config);
    void AppStateChangedEventHandler(Common::AppState state);
    void NetworkStatusChangedEventHandler(bool status);
    void GetMatchRewardsSuccessEventHandler(const MatchRewardsData& data);
    void GetMatchRewardsFailedEventHandler(const std::string& error);

    engine::Event<> _gameConfigUpdatedEvent;
    IAppStateManager* _appStateManager = nullptr;
    IUIManager* _uiManager = nullptr;
    IDataManager* _dataManager = nullptr;
    INetworkManager* _networkManager = nullptr;
    ModesController* _modesController = nullptr;
    std::vector<std::unique_ptr<IController>> _controllers;
    std::vector<engine::Subscription> _subscriptions;
    // Shared with the battle objects (see BattleContext.h). Built in Init, once the controllers
    // exist and before any of them is initialised.
    std::shared_ptr<BattleContext> _battle;
    // What the contexts' ManagerAlive() watches: it goes with this manager.
    std::shared_ptr<const int> _lifeToken = std::make_shared<const int>(0);
    bool _readyToSyncTime = false;
    bool _gamePlayStarted = false;
    std::shared_ptr<const GameConfig> _gameConfig;
    float _deltaTime = 0;
    engine::TweenHandle _endGameDelay;
};

}  // namespace Quillmoor::Lanefall

// Holds the application state and switches it: music, the sign-in popup on the way to the menu,
// then the change notification (the gameplay manager is its first subscriber).
#pragma once
#include "game/Managers/Interfaces/IAppStateManager.h"

namespace Quillmoor::Lanefall {

class IGameplayManager;
class IUIManager;
class ISoundManager;

class AppStateManager : public IAppStateManager {
public:
    void Init() override;
    void Update() override {}
    void Dispose() override {}
    engine::Event<Common::AppState>& AppStateChangedEvent() override { return _appStateChangedEvent; }
    Common::AppState AppState() const override { return _appState; }
    void SetAppState(Common::AppState state) override { _appState = state; }
    void ChangeAppState(Common::AppState stateTo) override;

private:
    engine::Event<Common::AppState> _appStateChangedEvent;
    IGameplayManager* _gameplayManager = nullptr;
    IUIManager* _uiManager = nullptr;
    ISoundManager* _soundManager = nullptr;
    Common::AppState _appState = Common::AppState::Undefined;
};

}  // namespace Quillmoor::Lanefall

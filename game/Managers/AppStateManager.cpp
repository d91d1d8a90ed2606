/*
 * Switches the application state and starts what goes with it. The new state is stored first, then
 * music and popup are requested, and subscribers hear last. Init must come before the first
 * switch, which uses the managers it fetches.
 */
#include "game/Managers/AppStateManager.h"

#include "game/App.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/UI/Popup/PopupKinds.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

using Common::SoundType;

void AppStateManager::Init() {
    _gameplayManager = &App::Get<IGameplayManager>();
    _uiManager = &App::Get<IUIManager>();
    _soundManager = &App::Get<ISoundManager>();
}

void AppStateManager::ChangeAppState(Common::AppState stateTo) {
    // Asking for the current state restarts no music and raises no event. The initial state is
    // Undefined, so the first switch to Main goes through.
    if (stateTo == _appState) {
        engine::Log::Info("Trying to set same state!!");
        return;
    }
    _appState = stateTo;
    if (stateTo == Common::AppState::Game) {
        SoundParameters music;
        music.Loop = true;
        music.Volume = 0.15f;
        music.IsBackground = true;
        music.Playlist = true;
        _soundManager->PlaySound(SoundType::GameBackground, false, music);
    } else if (stateTo == Common::AppState::Main) {
        auto* player = _gameplayManager->GetController<PlayerController>();
        // A player controller that does not exist yet counts as not logged in.
        if (!player || !player->User().IsLoggedIn) _uiManager->DrawPopup<SignInPopup>({}, false);
        SoundParameters music;
        music.Loop = true;
        music.Volume = 0.15f;
        music.IsBackground = true;
        music.Playlist = false;
        _soundManager->PlaySound(SoundType::MainBackground, false, music);
    }
    // States other than Game and Main skip straight to this notification.
    _appStateChangedEvent.Raise(stateTo);
}

}  // namespace Quillmoor::Lanefall

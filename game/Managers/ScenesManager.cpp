#include "game/Managers/ScenesManager.h"

#include "game/App.h"
#include "game/MainApp.h"
#include "game/Managers/Interfaces/IQualityManager.h"
#include "game/Managers/Interfaces/ISoundManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Tools/InternalTools.h"
#include "game/UI/Popup/PopupKinds.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

using Common::AppState;

void ScenesManager::Init() {
    if (MainApp* main = MainApp::Instance())
        _levelLoadedHandle = main->OnLevelWasLoadedEvent().Add([this](const std::any& index) { OnLevelWasLoadedHandler(index); });
    _uIManager = &App::Get<IUIManager>();
    // The scene that is already open counts as loaded.
    OnLevelWasLoadedHandler(std::any(engine::World::Current().activeScene().buildIndex()));
}

void ScenesManager::Dispose() {
    if (MainApp* main = MainApp::Instance()) main->OnLevelWasLoadedEvent().Remove(_levelLoadedHandle);
    _levelLoadedHandle = 0;
}

void ScenesManager::ChangeScene(AppState appState) { LoadSceneProgress(Common::EnumName(appState)); }
void ScenesManager::ChangeScene(const std::string& scene) { LoadSceneProgress(scene); }
void ScenesManager::ChangeScene(const std::string& scene, bool) { LoadSceneProgress(scene); }

int ScenesManager::ProgressPercent(float fraction) {
    // In double, so 0.125 stays exactly a half-way case (12.5 -> 12) and 0.135 lands above it.
    return engine::Mathf::RoundToIntHalfEven(static_cast<double>(fraction) * 100.0);
}

void ScenesManager::LoadSceneProgress(const std::string& sceneName) {
    _isSceneLoaded = false;
    _sceneLoadingProgressLocal = 0;
    if (sceneName == _currentSceneName) {
        // Nothing loads, so the scene is ready again at once (the flag must not stay false).
        _isSceneLoaded = true;
        _sceneWasLoadedEvent.Raise(_currentSceneName);
        return;
    }
    _uIManager->DrawPopup<LoadingPopup>({}, false);
    MainApp* main = MainApp::Instance();
    engine::World::Current().routines().Start(LoadLevelAsync(sceneName), main ? main->gameObject() : nullptr);
}

engine::Routine ScenesManager::LoadLevelAsync(std::string levelName) {
    co_await engine::WaitForSeconds{1.0f};
    auto operation = engine::World::Current().LoadSceneAsync(levelName);
    while (!operation->isDone) {
        _sceneLoadingProgressLocal = ProgressPercent(operation->progress);
        co_await engine::NextFrame{};
    }
    if (!operation->error.empty()) engine::Log::Error("scene '" + levelName + "' did not load: " + operation->error);
}

void ScenesManager::OnLevelWasLoadedHandler(const std::any&) {
    _currentSceneName = engine::World::Current().activeScene().name();
    _isSceneLoaded = true;
    _sceneLoadingProgressLocal = 0;
    _uIManager->HidePopup<LoadingPopup>();
    // Every level gets its quality (battle scenes are named after their level), a moment later so
    // the new scene has run its first frame: the level in force again, Recommend unless the player
    // chose one.
    Helpers::InternalTools::DoActionDelayed([] {
        if (App::HasInstance()) {
            auto& quality = App::Get<IQualityManager>();
            quality.SetQualityLevel(quality.QualityLevel());
        }
    }, 0.25f);
    if (_currentSceneName != "Game")
        if (engine::AudioListener* listener = App::Get<ISoundManager>().AudioListener()) listener->SetEnabled(true);
    _sceneWasLoadedEvent.Raise(_currentSceneName);
}

}  // namespace Quillmoor::Lanefall

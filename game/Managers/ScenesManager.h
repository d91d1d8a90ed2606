// Loads the menu and battle scenes asynchronously behind the loading popup, publishes the progress
// in whole percent, and applies the per-scene settings once a scene has loaded.
#pragma once
#include <any>
#include <string>

#include "game/Managers/Interfaces/IScenesManager.h"
#include "engine/core/Routine.h"

namespace Quillmoor::Lanefall {

class IUIManager;

class ScenesManager : public IScenesManager {
public:
    void Init() override;
    void Update() override {}
    void Dispose() override;

    engine::Event<std::string>& SceneWasLoadedEvent() override { return _sceneWasLoadedEvent; }
    bool IsSceneLoaded() const override { return _isSceneLoaded; }
    void SetIsSceneLoaded(bool loaded) override { _isSceneLoaded = loaded; }
    int SceneLoadingProgress() const override { return _sceneLoadingProgressLocal; }
    void ChangeScene(Common::AppState appState) override;
    void ChangeScene(const std::string& scene) override;
    void ChangeScene(const std::string& scene, bool networked) override;
    const std::string& CurrentSceneName() const { return _currentSceneName; }

    // A load fraction (0..1) as the whole percentage shown: halves round to the even number.
    static int ProgressPercent(float fraction);

private:
    void LoadSceneProgress(const std::string& sceneName);
    engine::Routine LoadLevelAsync(std::string levelName);
    void OnLevelWasLoadedHandler(const std::any& buildIndex);

    engine::Event<std::string> _sceneWasLoadedEvent;
    IUIManager* _uIManager = nullptr;
    int _sceneLoadingProgressLocal = 0;
    std::string _currentSceneName;
    bool _isSceneLoaded = false;
    engine::EventHandle _levelLoadedHandle = 0;
};

}  // namespace Quillmoor::Lanefall

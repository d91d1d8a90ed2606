// Switches between the menu scene and the battle scenes.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/Settings/Enumerators.h"
#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

class IScenesManager : public IService {
public:
    // Raised with the scene name when a requested scene is ready.
    virtual engine::Event<std::string>& SceneWasLoadedEvent() = 0;
    virtual bool IsSceneLoaded() const = 0;
    virtual void SetIsSceneLoaded(bool loaded) = 0;
    // Loading progress in whole percent, 0 to 100.
    virtual int SceneLoadingProgress() const = 0;
    virtual void ChangeScene(Common::AppState appState) = 0;
    virtual void ChangeScene(const std::string& scene) = 0;
    // The same as ChangeScene(scene): the flag does not change how the scene loads.
    virtual void ChangeScene(const std::string& scene, bool networked) = 0;
};

}  // namespace Quillmoor::Lanefall

/*
 * Makes the game's behaviours known to a world's component registry, then hands the world its
 * ordered list of scenes, read from a JSON resource.
 */
#include "game/GameTypes.h"

#include "engine/core/Json.h"
#include "game/MainApp.h"
#include "game/Tools/DestroyDelay.h"
#include "game/Tools/SceneQualityHelper.h"
#include "game/Tools/OnBehaviourHandler.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

void RegisterGameTypes(engine::World& world) {
    world.components().Register<MainApp>();
    world.components().Register<DestroyDelay>();
    world.components().Register<SceneQualityHelper>();
    world.components().Register<OnBehaviourHandler>();
    std::vector<std::string> scenes;
    if (auto order = world.resources().Load<engine::TextAsset>("Scenes/BuildSettings")) {
        // With exceptions off, malformed text gives a discarded value, which is not an array, so
        // it ends in the same error as an empty list. The array ["A", 3, "B"] gives A and B.
        auto json = engine::Json::parse(order->text, nullptr, false);
        if (json.is_array())
            for (auto& name : json)
                if (name.is_string()) scenes.push_back(name.get<std::string>());
        if (scenes.empty()) engine::Log::Error("Scenes/BuildSettings must be a JSON array of scene names");
    }
    world.SetBuildScenes(std::move(scenes));
}

}  // namespace Quillmoor::Lanefall

// Places one-shot visual effects in the battle scene. The effects' animation and lifetime belong
// to their templates under "Prefabs/VFX/", except where a caller destroys an effect itself.
#pragma once
#include <memory>
#include <string>

#include "game/Core/IController.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class ILoadObjectsManager;

class VFXController : public IController {
public:
    static constexpr const char* kFolder = "Prefabs/VFX/";

    void Init() override;
    void Update() override {}
    void Dispose() override {}
    void ResetAll() override {}

    // "Prefabs/VFX/<name>" at `position` with the template's rotation, attached to `parent` (world
    // placement kept) when given. Throws std::runtime_error naming the path when there is no template.
    engine::GameObject* SpawnVfxAtPoint(const std::string& name, engine::Vector3 position, engine::Transform* parent = nullptr);
    engine::GameObject* SpawnVfxAtPoint(const engine::GameObject& prefab, engine::Vector3 position, engine::Transform* parent = nullptr);

private:
    ILoadObjectsManager* _loadObjectsManager = nullptr;
};

}  // namespace Quillmoor::Lanefall

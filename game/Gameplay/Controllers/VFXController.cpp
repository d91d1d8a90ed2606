/*
 * Places copies of effect templates in the current world. The overload that takes a name only
 * finds the template through the load manager, then hands it to the prefab overload, which sets
 * position and rotation and attaches the copy. Init has to run before effects are asked for by
 * name; the prefab overload does not use the manager.
 */
#include "game/Gameplay/Controllers/VFXController.h"

#include <stdexcept>

#include "game/App.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

void VFXController::Init() { _loadObjectsManager = &App::Get<ILoadObjectsManager>(); }

engine::GameObject* VFXController::SpawnVfxAtPoint(const std::string& name, engine::Vector3 position, engine::Transform* parent) {
    std::string path = std::string(kFolder) + name;
    auto effect = _loadObjectsManager ? _loadObjectsManager->GetObjectByPath<engine::Template>(path) : nullptr;
    // A call before Init ends here too, since without the manager no template is looked up.
    if (!effect || !effect->prototype) throw std::runtime_error("there is no visual effect template at " + path);
    return SpawnVfxAtPoint(*effect->prototype, position, parent);
}

engine::GameObject* VFXController::SpawnVfxAtPoint(const engine::GameObject& prefab, engine::Vector3 position, engine::Transform* parent) {
    engine::Quaternion rotation = prefab.transform()->rotation();
    engine::GameObject* effect = engine::World::Current().Instantiate(prefab);
    effect->transform()->SetPosition(position);
    effect->transform()->SetRotation(rotation);
    // Attached afterwards, so that the effect stays where it was asked for whatever the parent's
    // placement and follows the parent from then on.
    if (parent) effect->transform()->SetParent(parent, true);
    return effect;
}

}  // namespace Quillmoor::Lanefall

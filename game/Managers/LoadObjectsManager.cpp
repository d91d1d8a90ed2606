/*
 * Looks up the current world's resource store anew on each call, caching nothing.
 */
#include "game/Managers/LoadObjectsManager.h"

#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

engine::Resources& LoadObjectsManager::Resources() { return engine::World::Current().resources(); }

}  // namespace Quillmoor::Lanefall

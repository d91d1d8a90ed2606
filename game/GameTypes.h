// Registers the game's components (behaviours named in scenes and templates) with a world, and
// reads the scene build order from the "Scenes/BuildSettings" resource.
#pragma once

namespace engine {
class World;
}

namespace Quillmoor::Lanefall {

void RegisterGameTypes(engine::World& world);

}  // namespace Quillmoor::Lanefall

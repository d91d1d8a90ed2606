#include "game/Tools/DestroyDelay.h"

#include "engine/core/World.h"

namespace Quillmoor::Lanefall {

void DestroyDelay::Load(const engine::JsonReader& reader) {
    reader.Read("delay", delay);
    if (!(delay >= 0)) reader.Fail("delay", "must be a non-negative number of seconds");
}

void DestroyDelay::Start() {
    // Start rather than Awake: an effect spawned inactive starts its clock when it is shown.
    if (engine::World::HasCurrent()) engine::World::Current().Destroy(gameObject(), delay);
}

}  // namespace Quillmoor::Lanefall

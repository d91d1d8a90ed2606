// One point of a unit's walk along its line: the unit's own jittered copy of an authored waypoint.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Quillmoor::Lanefall {

struct Waypoint {
    explicit Waypoint(engine::Transform* t) : transform(t) {}
    engine::Ref<engine::Transform> transform;
};

}  // namespace Quillmoor::Lanefall

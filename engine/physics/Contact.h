// Where a segment (the core of a sphere or capsule) comes nearest a collider's surface.
#pragma once
#include <limits>

#include "engine/core/Math.h"

namespace engine {

struct Contact {
    // Signed: negative when the segment reaches inside the shape by that depth.
    float distance = std::numeric_limits<float>::infinity();
    Vector3 normal = Vector3::Up();  // out of the surface, toward the segment
    Vector3 point;                   // on the surface
};

}  // namespace engine

// What a ray cast reports, and how queries treat trigger colliders.
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

// UseGlobal behaves as Collide: there is no global setting to defer to.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine

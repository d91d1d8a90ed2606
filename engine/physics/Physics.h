// Physics: colliders (box, sphere, ground plane or height field), ray casts and overlap queries
// with layer masks, trigger events, and the character controller's collision-aware Move.
//
// Queries look at the enabled colliders on active objects of the current World. A layer mask holds
// one bit per layer (1 << layer); trigger colliders are skipped when the query says Ignore
// (UseGlobal counts as Collide). A ray that starts inside a collider does not hit that collider.
// Trigger events are sent once per fixed step, see PhysicsScene.
#pragma once
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

class World;

namespace Physics {
constexpr int kAllLayers = -1;

// Nearest collider hit by the ray from `origin` along `direction` within maxDistance.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITY,
             int layerMask = kAllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// The same, for a Ray.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY, int layerMask = kAllLayers,
             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// Raycast among the ground colliders alone (PhysicsScene::RaycastGround).
bool RaycastGround(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                   int layerMask = kAllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// Every collider the ray hits (one hit each), nearest first.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                                   int layerMask = kAllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// Every collider the ray hits, nearest first, for a Ray.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY, int layerMask = kAllLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// Every collider touching or inside the sphere.
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
}  // namespace Physics

// Registers the collider components and ties trigger events to the world's fixed steps.
void RegisterPhysicsTypes(World& world);

}  // namespace engine

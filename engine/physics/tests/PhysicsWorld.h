// A World with the physics types registered, and shorthands that place colliders in it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine::test {

// Writes every trigger callback its object receives as "enter Other" / "exit Other".
class TriggerLog : public ComponentOf<TriggerLog> {
public:
    static constexpr const char* kTypeName = "TriggerLog";
    // Not owned: the vector must outlive the callbacks that write to it. While it is null, events
    // are dropped silently.
    std::vector<std::string>* events = nullptr;
    void OnTriggerEnter(Collider* other) override { Write("enter", other); }
    void OnTriggerExit(Collider* other) override { Write("exit", other); }

private:
    // The line starts with the name of the object that holds the log, so an object "Unit" entering
    // "Zone" gives "Unit enter Zone". Several logs can therefore share one vector and still be
    // told apart.
    void Write(const char* what, Collider* other) {
        if (events) events->push_back(gameObject()->name() + " " + what + " " + other->gameObject()->name());
    }
};

// Owns the world, so the raw pointers the helpers return belong to it and must not be used once it
// is gone or their object is destroyed.
struct PhysicsWorld {
    World world;
    PhysicsWorld() {
        // Physics::Raycast and its relatives take no world argument, so the world under test has
        // to be the current one.
        world.MakeCurrent();
        RegisterPhysicsTypes(world);
    }
    PhysicsScene& scene() { return world.Subsystem<PhysicsScene>(); }

    GameObject* Object(const std::string& name, Vector3 position, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
        GameObject* o = world.CreateObject(name);
        o->transform()->SetPosition(position);
        o->transform()->SetEulerAngles(euler);
        o->transform()->SetLocalScale(scale);
        return o;
    }
    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
        auto* box = Object(name, position, euler, scale)->AddComponent<BoxCollider>();
        // The size is set apart from the object's scale, and the centre is left alone, so the box
        // lies around `position`.
        box->SetSize(size);
        return box;
    }
    SphereCollider* Sphere(const std::string& name, Vector3 position, float radius, Vector3 scale = {1, 1, 1}) {
        auto* sphere = Object(name, position, {}, scale)->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    GroundCollider* Ground(const std::string& name, float y, Vector2 size = {}) {
        auto* ground = Object(name, {0, y, 0})->AddComponent<GroundCollider>();
        // The default size gives a ground that reaches as far as the tests walk, while {2, 2}
        // reaches 1 unit to each side of the object.
        ground->SetSize(size);
        return ground;
    }
    // A 0.5-radius, 2-high controller whose feet are at `feet`.
    CharacterController* Mover(const std::string& name, Vector3 feet) {
        auto* cc = Object(name, feet)->AddComponent<CharacterController>();
        // Raises the capsule by half its height, which puts its lowest point at the object's
        // position. Radius and height keep the component's defaults.
        cc->SetCenter({0, 1, 0});
        return cc;
    }
};

// Compares axis by axis, so a failure names the axis that is off, but it is reported at the lines
// below and not at the caller's.
inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace engine::test

// A uniform grid over the ground plane (x, z) holding colliders by their bounding spheres, so that
// a query near a point visits only the colliders of the cells around it. Colliders without a bound
// (planes, height fields) or with a bound spanning many cells sit in a list every query returns.
// The grid holds what it was told: PhysicsScene re-inserts a collider whenever its bound may have
// changed.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;

class ColliderGrid {
public:
    explicit ColliderGrid(float cellSize = 4.0f) : cellSize_(cellSize) {}

    // Places (or moves) the collider by its current bound.
    void Insert(Collider* collider);
    void Erase(Collider* collider);
    bool Contains(Collider* collider) const { return placed_.count(collider) != 0; }
    // Every collider whose bound may reach over the ground rectangle [x0, x1] x [z0, z1], in no
    // particular order and once per visited cell it spans (callers sort anyway, and drop repeats
    // then). False (and nothing added) when the rectangle covers too many cells for the grid to
    // help: the caller then looks at all its colliders.
    bool Query(float x0, float z0, float x1, float z1, std::vector<Collider*>& out) const;

private:
    struct Span {
        int x0, z0, x1, z1;
        bool everywhere;
    };
    static std::int64_t Key(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }
    int Cell(float v) const;
    void Unplace(Collider* collider, const Span& span);

    float cellSize_;
    std::unordered_map<std::int64_t, std::vector<Collider*>> cells_;
    std::vector<Collider*> everywhere_;
    std::unordered_map<Collider*, Span> placed_;
};

}  // namespace engine

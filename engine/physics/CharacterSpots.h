// The character controllers of a scene by where their objects stand (the transform's position,
// on the ground plane), in cells `cellSize` wide: who stands within a rectangle, for neighbour
// searches that would otherwise ask every character. PhysicsScene keeps it current.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CellTable.h"

namespace engine {

class CharacterController;
class Collider;

class CharacterSpots {
public:
    struct Spot {
        CharacterController* controller;
        Vector3 position;
        // The controller's listing serial: spots sorted by it are in the order their controllers were listed.
        std::uint64_t serial;
        // The controller's group, as it was when the spot was last placed.
        std::uint64_t group;
    };

    explicit CharacterSpots(float cellSize = 8.0f) : cellSize_(cellSize) {}

    // Records (or moves) the controller at `position`, with its group as it is now.
    void Place(CharacterController* controller, Vector3 position);
    // By the collider it is, so that a controller part-way through its destruction can still go.
    void Erase(const Collider* controller);
    std::size_t size() const { return placed_.size(); }
    // Appends every controller recorded inside [x0, x1] x [z0, z1] (edges included), in no
    // particular order. False (nothing added) when the rectangle covers too many cells.
    bool Query(float x0, float z0, float x1, float z1, std::vector<Spot>& out) const;

private:
    using CellAt = std::pair<int, int>;
    int Cell(float v) const;
    void Unplace(const Collider* controller, CellAt at);

    float cellSize_;
    CellTable<std::vector<Spot>> cells_;
    std::unordered_map<const Collider*, CellAt> placed_;
};

}  // namespace engine

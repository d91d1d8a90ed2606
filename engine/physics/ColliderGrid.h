// Uniform grids over the ground plane (x, z) holding colliders by their bounding spheres, so that a
// query near a point visits only the colliders of the cells around it. Small bounds (characters,
// shots) sit in exactly one cell of a fine grid, by their centres, with the bound kept beside them:
// a query tests them there without touching the colliders. Larger bounds are listed in every cell
// of a coarse grid they span; colliders without a bound (planes, height fields) or with a bound
// spanning many cells sit in a list every query returns. The grids hold what they were told:
// PhysicsScene re-inserts a collider whenever its bound may have changed.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CellTable.h"

namespace engine {

class Collider;

class ColliderGrid {
public:
    explicit ColliderGrid(float cellSize = 4.0f, float smallCellSize = 2.0f) : cellSize_(cellSize), smallCellSize_(smallCellSize) {}

    // Places (or moves) the collider by its current bound.
    void Insert(Collider* collider);
    void Erase(Collider* collider);
    bool Contains(Collider* collider) const { return placed_.count(collider) != 0 || smallPlaced_.count(collider) != 0; }
    // Every collider whose bound may reach over the ground rectangle [x0, x1] x [z0, z1], in no
    // particular order, a large one once per visited cell it spans (callers sort anyway, and drop
    // repeats then). False (and nothing added) when the rectangle covers too many cells for the
    // grid to help: the caller then looks at all its colliders.
    bool Query(float x0, float z0, float x1, float z1, std::vector<Collider*>& out) const;
    // The same for a sphere: the small bounds are kept only when they reach it, judged as
    // `Vector3::Distance(boundCenter, center) <= radius + boundRadius`.
    bool QuerySphere(Vector3 center, float radius, std::vector<Collider*>& out) const;

private:
    struct Span {
        int x0, z0, x1, z1;
        bool everywhere;
    };
    struct Small {
        Collider* collider;
        Vector3 center;
        float radius;
    };
    using CellAt = std::pair<int, int>;
    int Cell(float v) const;
    int SmallCell(float v) const;
    void Unplace(Collider* collider, const Span& span);
    void UnplaceSmall(Collider* collider, CellAt cell);
    // The large colliders over the rectangle (no test of the cell count).
    void QueryLarge(float x0, float z0, float x1, float z1, std::vector<Collider*>& out) const;
    // The fine cells a rectangle widened by the largest small bound covers; false when too many.
    bool SmallCells(float x0, float z0, float x1, float z1, int& cx0, int& cz0, int& cx1, int& cz1) const;
    template <class Accept> bool Collect(float x0, float z0, float x1, float z1, std::vector<Collider*>& out, Accept accept) const;

    float cellSize_;
    float smallCellSize_;
    CellTable<std::vector<Collider*>> cells_;
    // How many colliders are listed in cells_ (not everywhere): none, and a query skips the cells.
    std::size_t spanned_ = 0;
    std::vector<Collider*> everywhere_;
    std::unordered_map<Collider*, Span> placed_;
    CellTable<std::vector<Small>> smallCells_;
    std::unordered_map<Collider*, CellAt> smallPlaced_;
};

}  // namespace engine

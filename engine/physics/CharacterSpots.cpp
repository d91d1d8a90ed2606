/*
 * Files characters under square ground-plane cells, so that a rectangle query looks only at the
 * cells it touches. placed_ remembers which cell a controller went into and cells_ holds the
 * spots, so placing and erasing must change both together. Query answers from the recorded
 * positions and never asks the controllers, so a spot is only as fresh as its last Place.
 */
#include "engine/physics/CharacterSpots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/CharacterController.h"

namespace engine {

namespace {
// Cells are addressed with 32-bit indices: positions beyond this share the outermost cells, and
// anything that is not a number sits in the middle one.
constexpr float kFar = 1e8f;
// A query over more cells than this is refused: the caller then asks every character.
constexpr std::int64_t kMaxQueryCells = 4096;
}  // namespace

// Rounds down rather than toward zero, so cells on both sides of the origin are equally wide: with
// 8-unit cells, -0.5 falls in cell -1 and 7.9 in cell 0.
int CharacterSpots::Cell(float v) const {
    if (!(std::fabs(v) <= kFar)) v = std::isnan(v) ? 0.0f : std::copysign(kFar, v);
    return static_cast<int>(std::floor(v / cellSize_));
}

void CharacterSpots::Place(CharacterController* controller, Vector3 position) {
    CellAt at{Cell(position.x), Cell(position.z)};
    auto [placed, fresh] = placed_.try_emplace(controller, at);
    if (!fresh && placed->second == at) {
        // Still in the same cell: the spot is updated where it lies, and its serial stays as it
        // was.
        for (Spot& spot : cells_.At(at.first, at.second))
            if (spot.controller == controller) {
                spot.position = position;
                spot.group = controller->group();
                return;
            }
    }
    if (!fresh) {
        // Needs the old cell, so it runs before placed->second is overwritten.
        Unplace(controller, placed->second);
        placed->second = at;
    }
    cells_.At(at.first, at.second).push_back({controller, position, controller->listingSerial(), controller->group()});
}

void CharacterSpots::Erase(const Collider* controller) {
    auto placed = placed_.find(controller);
    if (placed == placed_.end()) return;
    Unplace(controller, placed->second);
    placed_.erase(placed);
}

void CharacterSpots::Unplace(const Collider* controller, CellAt at) {
    auto* cell = cells_.Find(at.first, at.second);
    if (!cell) return;
    auto it = std::find_if(cell->begin(), cell->end(), [controller](const Spot& s) { return static_cast<const Collider*>(s.controller) == controller; });
    if (it == cell->end()) return;
    *it = cell->back();
    cell->pop_back();
    if (cell->empty()) cells_.Release(at.first, at.second);
}

bool CharacterSpots::Query(float x0, float z0, float x1, float z1, std::vector<Spot>& out) const {
    if (!(x0 <= x1 && z0 <= z1)) return true;
    int cx0 = Cell(x0), cx1 = Cell(x1), cz0 = Cell(z0), cz1 = Cell(z1);
    // 64 by 64 cells still pass, 65 by 64 do not. The product is taken in 64 bits because a huge
    // rectangle would overflow an int.
    if (static_cast<std::int64_t>(cx1 - cx0 + 1) * (cz1 - cz0 + 1) > kMaxQueryCells) return false;
    if (placed_.empty()) return true;
    for (int x = cx0; x <= cx1; ++x)
        for (int z = cz0; z <= cz1; ++z) {
            const auto* cell = cells_.Find(x, z);
            if (!cell) continue;
            // Cells overhang the rectangle: with 8-unit cells, x from 6 to 10 visits 0 to 16, so a
            // spot at 3 is dropped here.
            for (const Spot& s : *cell)
                if (s.position.x >= x0 && s.position.x <= x1 && s.position.z >= z0 && s.position.z <= z1) out.push_back(s);
        }
    return true;
}

}  // namespace engine

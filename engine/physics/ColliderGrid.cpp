#include "engine/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"

namespace engine {

namespace {
// A bound wider than this many cells each way is cheaper to return always than to list in each.
constexpr int kMaxSpan = 8;
// Cells are addressed with 32-bit indices; beyond this a collider is simply returned always.
constexpr float kFar = 1e8f;
// A query over more cells than this costs more than looking at every collider.
constexpr std::int64_t kMaxQueryCells = 1024;

void Remove(std::vector<Collider*>& list, Collider* collider) {
    auto it = std::find(list.begin(), list.end(), collider);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
}  // namespace

int ColliderGrid::Cell(float v) const { return static_cast<int>(std::floor(v / cellSize_)); }

void ColliderGrid::Insert(Collider* collider) {
    Vector3 c;
    float r;
    Span span{0, 0, 0, 0, true};
    if (collider->Bound(c, r) && std::fabs(c.x) + r < kFar && std::fabs(c.z) + r < kFar) {
        span = {Cell(c.x - r), Cell(c.z - r), Cell(c.x + r), Cell(c.z + r), false};
        span.everywhere = span.x1 - span.x0 > kMaxSpan || span.z1 - span.z0 > kMaxSpan;
    }
    auto it = placed_.find(collider);
    if (it != placed_.end()) {
        const Span& old = it->second;
        if (old.everywhere == span.everywhere &&
            (span.everywhere || (old.x0 == span.x0 && old.z0 == span.z0 && old.x1 == span.x1 && old.z1 == span.z1)))
            return;
        Unplace(collider, old);
    }
    placed_[collider] = span;
    if (span.everywhere) {
        everywhere_.push_back(collider);
        return;
    }
    for (int x = span.x0; x <= span.x1; ++x)
        for (int z = span.z0; z <= span.z1; ++z) cells_[Key(x, z)].push_back(collider);
}

void ColliderGrid::Erase(Collider* collider) {
    auto it = placed_.find(collider);
    if (it == placed_.end()) return;
    Unplace(collider, it->second);
    placed_.erase(it);
}

void ColliderGrid::Unplace(Collider* collider, const Span& span) {
    if (span.everywhere) return Remove(everywhere_, collider);
    for (int x = span.x0; x <= span.x1; ++x)
        for (int z = span.z0; z <= span.z1; ++z) {
            auto cell = cells_.find(Key(x, z));
            if (cell == cells_.end()) continue;
            Remove(cell->second, collider);
            if (cell->second.empty()) cells_.erase(cell);
        }
}

bool ColliderGrid::Query(float x0, float z0, float x1, float z1, std::vector<Collider*>& out) const {
    if (!(std::fabs(x0) < kFar && std::fabs(x1) < kFar && std::fabs(z0) < kFar && std::fabs(z1) < kFar)) return false;
    int cx0 = Cell(x0), cx1 = Cell(x1), cz0 = Cell(z0), cz1 = Cell(z1);
    if (static_cast<std::int64_t>(cx1 - cx0 + 1) * (cz1 - cz0 + 1) > kMaxQueryCells) return false;
    out.insert(out.end(), everywhere_.begin(), everywhere_.end());
    for (int x = cx0; x <= cx1; ++x)
        for (int z = cz0; z <= cz1; ++z) {
            auto cell = cells_.find(Key(x, z));
            if (cell != cells_.end()) out.insert(out.end(), cell->second.begin(), cell->second.end());
        }
    return true;
}

}  // namespace engine

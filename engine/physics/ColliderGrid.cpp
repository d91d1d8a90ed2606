/*
 * Sorts colliders by their bounding spheres on the ground plane, so that queries gather candidates
 * from nearby cells. A small bound is stored once, in the fine cell of its centre, along with its
 * sphere; a larger one is listed in each coarse cell it spans, or in everywhere_ if it is
 * unbounded, too wide or too far out. A collider is in either smallPlaced_ or placed_, not both,
 * and those maps tell Insert and Erase which cells to clear. Moving a collider means calling
 * Insert again.
 */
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

// Fills the gap with the last element instead of shifting the rest, so the list order changes.
// Only the first match goes.
template <class T, class Same> void Remove(std::vector<T>& list, Same same) {
    auto it = std::find_if(list.begin(), list.end(), same);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
void Remove(std::vector<Collider*>& list, Collider* collider) {
    Remove(list, [collider](Collider* c) { return c == collider; });
}
// False for NaN and infinities as well, since the comparison fails for them.
bool Near(float v) { return std::fabs(v) < kFar; }
}  // namespace

int ColliderGrid::Cell(float v) const { return static_cast<int>(std::floor(v / cellSize_)); }
int ColliderGrid::SmallCell(float v) const { return static_cast<int>(std::floor(v / smallCellSize_)); }

// Adds a collider or refiles one that has moved or changed size. It first picks small or large,
// then takes the collider out of the other kind's tables, and leaves the cells alone when its
// place is unchanged.
void ColliderGrid::Insert(Collider* collider) {
    Vector3 c;
    float r;
    Span span{0, 0, 0, 0, true};
    // A collider without a bound stops at the first test, so c and r are not read. A NaN in either
    // makes the comparisons fail, and the collider ends up in everywhere_.
    bool bounded = collider->Bound(c, r) && std::fabs(c.x) + r < kFar && std::fabs(c.z) + r < kFar;
    // With fine cells 2 wide, a radius of up to 1 is small. SmallCells relies on this limit when
    // it widens a query.
    if (bounded && r <= smallCellSize_ / 2) {
        if (auto large = placed_.find(collider); large != placed_.end()) {
            Unplace(collider, large->second);
            placed_.erase(large);
        }
        CellAt key{SmallCell(c.x), SmallCell(c.z)};
        auto [placed, fresh] = smallPlaced_.try_emplace(collider, key);
        if (!fresh && placed->second == key) {
            // The cell is the same but the stored sphere must follow the collider, because queries
            // test that copy.
            for (Small& s : smallCells_.At(key.first, key.second))
                if (s.collider == collider) {
                    s.center = c;
                    s.radius = r;
                    return;
                }
        }
        if (!fresh) {
            UnplaceSmall(collider, placed->second);
            placed->second = key;
        }
        smallCells_.At(key.first, key.second).push_back({collider, c, r});
        return;
    }
    // It may have been small until now; left in the fine cells, it would be reported from its old
    // place too.
    if (auto small = smallPlaced_.find(collider); small != smallPlaced_.end()) {
        UnplaceSmall(collider, small->second);
        smallPlaced_.erase(small);
    }
    if (bounded) {
        span = {Cell(c.x - r), Cell(c.z - r), Cell(c.x + r), Cell(c.z + r), false};
        // The difference is one less than the number of cells: 0 to 8 is nine cells and is still
        // listed, 0 to 9 goes to everywhere_.
        span.everywhere = span.x1 - span.x0 > kMaxSpan || span.z1 - span.z0 > kMaxSpan;
    }
    auto it = placed_.find(collider);
    if (it != placed_.end()) {
        const Span& old = it->second;
        // Large entries store no sphere, so a move that keeps the same span needs no update. The
        // coordinates count only when neither span is everywhere.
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
    // Counts the colliders listed in coarse cells, which lets QueryLarge skip its cell walk when
    // there are none. Unplace takes it down again.
    ++spanned_;
    for (int x = span.x0; x <= span.x1; ++x)
        for (int z = span.z0; z <= span.z1; ++z) cells_.At(x, z).push_back(collider);
}

void ColliderGrid::Erase(Collider* collider) {
    if (auto small = smallPlaced_.find(collider); small != smallPlaced_.end()) {
        UnplaceSmall(collider, small->second);
        smallPlaced_.erase(small);
    }
    auto it = placed_.find(collider);
    if (it == placed_.end()) return;
    Unplace(collider, it->second);
    placed_.erase(it);
}

// The span must be the one the collider was inserted with, as only those cells are searched. Cells
// left empty are released.
void ColliderGrid::Unplace(Collider* collider, const Span& span) {
    if (span.everywhere) return Remove(everywhere_, collider);
    --spanned_;
    for (int x = span.x0; x <= span.x1; ++x)
        for (int z = span.z0; z <= span.z1; ++z) {
            auto* cell = cells_.Find(x, z);
            if (!cell) continue;
            Remove(*cell, collider);
            if (cell->empty()) cells_.Release(x, z);
        }
}

void ColliderGrid::UnplaceSmall(Collider* collider, CellAt at) {
    auto* cell = smallCells_.Find(at.first, at.second);
    if (!cell) return;
    Remove(*cell, [collider](const Small& s) { return s.collider == collider; });
    if (cell->empty()) smallCells_.Release(at.first, at.second);
}

// Appends without testing bounds, so the results are candidates only. A collider spanning several
// of the visited cells is appended once for each of them.
void ColliderGrid::QueryLarge(float x0, float z0, float x1, float z1, std::vector<Collider*>& out) const {
    out.insert(out.end(), everywhere_.begin(), everywhere_.end());
    if (spanned_ == 0) return;
    int cx0 = Cell(x0), cx1 = Cell(x1), cz0 = Cell(z0), cz1 = Cell(z1);
    for (int x = cx0; x <= cx1; ++x)
        for (int z = cz0; z <= cz1; ++z)
            if (const auto* cell = cells_.Find(x, z)) out.insert(out.end(), cell->begin(), cell->end());
}

bool ColliderGrid::SmallCells(float x0, float z0, float x1, float z1, int& cx0, int& cz0, int& cx1, int& cz1) const {
    // A small bound is no wider than half a fine cell: its centre lies at most that far outside.
    float reach = smallCellSize_ / 2;
    // With fine cells 2 wide the reach is 1. For x0 = 4, a bound of radius 1 centred at 3.2
    // extends to 4.2 but is stored in cell 1; starting from 4 would begin at cell 2 and miss it.
    cx0 = SmallCell(x0 - reach), cx1 = SmallCell(x1 + reach), cz0 = SmallCell(z0 - reach), cz1 = SmallCell(z1 + reach);
    return static_cast<std::int64_t>(cx1 - cx0 + 1) * (cz1 - cz0 + 1) <= kMaxQueryCells;
}

// The large colliders whose cells the box reaches, then the small ones that `accept` keeps; false
// (nothing added) when the box lies outside the grid or spans too many cells.
template <class Accept>
bool ColliderGrid::Collect(float x0, float z0, float x1, float z1, std::vector<Collider*>& out, Accept accept) const {
    // Comes before the conversion to cell indices, which has no meaning for NaN or infinite
    // values.
    if (!(Near(x0) && Near(x1) && Near(z0) && Near(z1))) return false;
    int cx0 = Cell(x0), cx1 = Cell(x1), cz0 = Cell(z0), cz1 = Cell(z1);
    if (static_cast<std::int64_t>(cx1 - cx0 + 1) * (cz1 - cz0 + 1) > kMaxQueryCells) return false;
    int sx0, sz0, sx1, sz1;
    // The fine cells have their own limit, since a box can cover few coarse cells and still too
    // many fine ones. Both limits are checked before the first append, so a refusal leaves out as
    // it was.
    if (!SmallCells(x0, z0, x1, z1, sx0, sz0, sx1, sz1)) return false;
    QueryLarge(x0, z0, x1, z1, out);
    if (smallPlaced_.empty()) return true;
    for (int x = sx0; x <= sx1; ++x)
        for (int z = sz0; z <= sz1; ++z) {
            const auto* cell = smallCells_.Find(x, z);
            if (!cell) continue;
            for (const Small& s : *cell)
                if (accept(s)) out.push_back(s.collider);
        }
    return true;
}

// Height plays no part here: small bounds are kept if their extent in x and z meets the rectangle,
// touching edges included.
bool ColliderGrid::Query(float x0, float z0, float x1, float z1, std::vector<Collider*>& out) const {
    return Collect(x0, z0, x1, z1, out, [&](const Small& s) {
        return s.center.x + s.radius >= x0 && s.center.x - s.radius <= x1 && s.center.z + s.radius >= z0 && s.center.z - s.radius <= z1;
    });
}

// Cells are chosen by the square around the sphere, then small bounds are tested in all three
// dimensions. One directly above, 5 away with radius 1, is dropped for a query radius of 3, while
// large colliders come back whatever their height.
bool ColliderGrid::QuerySphere(Vector3 center, float radius, std::vector<Collider*>& out) const {
    return Collect(center.x - radius, center.z - radius, center.x + radius, center.z + radius, out,
                   [&](const Small& s) { return Vector3::Distance(s.center, center) <= radius + s.radius; });
}

}  // namespace engine

// The cells of a ColliderGrid by integer (x, z): a dense window of cells where the colliders are,
// looked up by index arithmetic, and a hash map for the few cells too far out to widen the window
// for. Every move of every character asks a dozen cells, most of them empty, so a look-up must cost
// next to nothing. A cell is a value T whose empty() tells it holds nothing.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class T> class CellTable {
public:
    // The cell, or nullptr when it was never made or holds nothing.
    const T* Find(int x, int z) const {
        if (InWindow(x, z)) {
            const T& cell = dense_[Index(x, z)];
            return cell.empty() ? nullptr : &cell;
        }
        if (far_.empty()) return nullptr;
        auto it = far_.find(Key(x, z));
        return it == far_.end() || it->second.empty() ? nullptr : &it->second;
    }
    T* Find(int x, int z) { return const_cast<T*>(static_cast<const CellTable&>(*this).Find(x, z)); }
    // The cell, made (empty) when missing.
    T& At(int x, int z) {
        if (!InWindow(x, z)) Widen(x, z);
        if (InWindow(x, z)) return dense_[Index(x, z)];
        return far_[Key(x, z)];
    }
    // Lets go of an emptied cell outside the window (those inside stay, empty, for reuse).
    void Release(int x, int z) {
        if (InWindow(x, z)) return;
        if (auto it = far_.find(Key(x, z)); it != far_.end() && it->second.empty()) far_.erase(it);
    }

private:
    // Beyond this many cells the window stops growing: a collider far from the others goes to the map.
    static constexpr std::int64_t kMaxWindowCells = 1 << 16;
    // Room added on each side when the window grows, so that walking out of it does not regrow it
    // at every cell.
    static constexpr int kGrowth = 8;

    static std::int64_t Key(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }
    bool InWindow(int x, int z) const {
        return static_cast<std::int64_t>(x) - x0_ >= 0 && static_cast<std::int64_t>(x) - x0_ < width_ && static_cast<std::int64_t>(z) - z0_ >= 0 &&
               static_cast<std::int64_t>(z) - z0_ < depth_;
    }
    std::size_t Index(int x, int z) const {
        return static_cast<std::size_t>((static_cast<std::int64_t>(x) - x0_) * depth_ + (static_cast<std::int64_t>(z) - z0_));
    }
    void Widen(int x, int z) {
        std::int64_t nx0 = width_ ? std::min<std::int64_t>(x0_, x) : x, nz0 = depth_ ? std::min<std::int64_t>(z0_, z) : z;
        std::int64_t nx1 = width_ ? std::max<std::int64_t>(x0_ + width_, std::int64_t{x} + 1) : std::int64_t{x} + 1;
        std::int64_t nz1 = depth_ ? std::max<std::int64_t>(z0_ + depth_, std::int64_t{z} + 1) : std::int64_t{z} + 1;
        nx0 -= kGrowth, nz0 -= kGrowth, nx1 += kGrowth, nz1 += kGrowth;
        if ((nx1 - nx0) * (nz1 - nz0) > kMaxWindowCells) return;
        std::vector<T> cells(static_cast<std::size_t>((nx1 - nx0) * (nz1 - nz0)));
        for (std::int64_t i = 0; i < width_; ++i)
            for (std::int64_t k = 0; k < depth_; ++k)
                cells[static_cast<std::size_t>((x0_ + i - nx0) * (nz1 - nz0) + (z0_ + k - nz0))] = std::move(dense_[static_cast<std::size_t>(i * depth_ + k)]);
        dense_ = std::move(cells);
        x0_ = nx0, z0_ = nz0, width_ = nx1 - nx0, depth_ = nz1 - nz0;
        // Cells of the map that the window now covers move into it.
        for (auto it = far_.begin(); it != far_.end();) {
            int cx = static_cast<int>(it->first >> 32), cz = static_cast<int>(static_cast<std::uint32_t>(it->first));
            if (!InWindow(cx, cz)) {
                ++it;
                continue;
            }
            dense_[Index(cx, cz)] = std::move(it->second);
            it = far_.erase(it);
        }
    }

    std::vector<T> dense_;
    std::int64_t x0_ = 0, z0_ = 0, width_ = 0, depth_ = 0;
    std::unordered_map<std::int64_t, T> far_;
};

}  // namespace engine

// A grid of surface heights for uneven ground: `heights[row][column]`, rows along z and columns
// along x, `cellSize` apart, centred on the local origin. Each cell is two triangles split along
// its (0,0)-(1,1) diagonal, so the surface is continuous and ray casts see the same surface that
// Sample reports.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class HeightField {
public:
    HeightField() = default;
    // Every row needs the same number of columns, and there must be at least 2 of each.
    HeightField(std::vector<std::vector<float>> heights, float cellSize);

    bool empty() const { return heights_.empty(); }
    int rows() const { return static_cast<int>(heights_.size()); }
    int columns() const { return heights_.empty() ? 0 : static_cast<int>(heights_[0].size()); }
    float cellSize() const { return cellSize_; }
    // Width along x and depth along z.
    Vector2 extent() const { return {(columns() - 1) * cellSize_, (rows() - 1) * cellSize_}; }
    // Height and upward surface normal at local (x, z); false outside the grid.
    bool Sample(float x, float z, float& height, Vector3& normal) const;
    // Nearest point where a local ray (direction normalised) meets the surface from above.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;

private:
    // Intersects the ray with the two triangles of one cell; keeps the nearest hit from above.
    bool RaycastCell(int column, int row, const Ray& ray, float& distance, Vector3& normal) const;
    Vector3 Vertex(int column, int row) const;

    std::vector<std::vector<float>> heights_;
    float cellSize_ = 1;
};

}  // namespace engine

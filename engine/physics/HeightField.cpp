/*
 * Stores a grid of heights and answers height lookups and ray casts on it. The constructor ensures
 * at least one cell and equal rows, which the index arithmetic elsewhere relies on; a
 * default-constructed field is empty and answers false. Sample finds the triangle under a point
 * directly. Raycast clips the ray to the grid, then walks cell by cell, leaving the triangle tests
 * to RaycastCell.
 */
#include "engine/physics/HeightField.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {

HeightField::HeightField(std::vector<std::vector<float>> heights, float cellSize)
    : heights_(std::move(heights)), cellSize_(cellSize) {
    // The checks read the members, because the parameter has already been moved from.
    if (!(cellSize_ > 0)) throw std::invalid_argument("HeightField: cellSize must be positive");
    if (heights_.size() < 2 || heights_[0].size() < 2)
        throw std::invalid_argument("HeightField: needs at least 2 rows and 2 columns");
    for (auto& row : heights_)
        if (row.size() != heights_[0].size()) throw std::invalid_argument("HeightField: rows differ in length");
}

Vector3 HeightField::Vertex(int column, int row) const {
    Vector2 e = extent();
    // With 3 columns 2 apart the extent is 4, so the columns lie at x = -2, 0 and 2.
    return {column * cellSize_ - e.x / 2, heights_[static_cast<size_t>(row)][static_cast<size_t>(column)],
            row * cellSize_ - e.y / 2};
}

bool HeightField::Sample(float x, float z, float& height, Vector3& normal) const {
    if (empty()) return false;
    Vector2 e = extent();
    float gx = (x + e.x / 2) / cellSize_, gz = (z + e.y / 2) / cellSize_;
    if (gx < 0 || gz < 0 || gx > columns() - 1 || gz > rows() - 1) return false;
    // The far edge belongs to the last cell. With 3 columns, gx = 2 becomes c = 1 and fx = 1
    // instead of reading a column that does not exist.
    int c = std::min(static_cast<int>(gx), columns() - 2), r = std::min(static_cast<int>(gz), rows() - 2);
    float fx = gx - c, fz = gz - r;
    auto h = [&](int dc, int dr) { return heights_[static_cast<size_t>(r + dr)][static_cast<size_t>(c + dc)]; };
    float dx, dz;
    // Picks the triangle on this side of the diagonal and takes the slopes along its two
    // grid-aligned edges. With h(0,0) = 0, h(1,0) = 1 and h(1,1) = 3, the point fx = 0.5, fz =
    // 0.25 has dx = 1, dz = 2 and height 1.
    if (fx >= fz) {
        dx = h(1, 0) - h(0, 0);
        dz = h(1, 1) - h(1, 0);
    } else {
        dx = h(1, 1) - h(0, 1);
        dz = h(0, 1) - h(0, 0);
    }
    height = h(0, 0) + dx * fx + dz * fz;
    // The slopes are per cell, so they are divided by the cell size. A rise of 2 along x over a
    // cell of 2 gives (-1, 1, 0) before normalising.
    normal = Vector3{-dx / cellSize_, 1, -dz / cellSize_}.Normalized();
    return true;
}

bool HeightField::RaycastCell(int column, int row, const Ray& ray, float& distance, Vector3& normal) const {
    Vector3 v00 = Vertex(column, row), v10 = Vertex(column + 1, row);
    Vector3 v01 = Vertex(column, row + 1), v11 = Vertex(column + 1, row + 1);
    // The vertex order makes both cross products point up; the one-sided test depends on it.
    const Vector3 triangles[2][3] = {{v00, v11, v10}, {v00, v01, v11}};
    bool hit = false;
    for (auto& tri : triangles) {
        // Moller-Trumbore, one-sided: the surface is solid below, so only hits from above count.
        Vector3 e1 = tri[1] - tri[0], e2 = tri[2] - tri[0];
        Vector3 n = Vector3::Cross(e1, e2);
        if (Vector3::Dot(n, ray.direction) >= 0) continue;
        Vector3 p = Vector3::Cross(ray.direction, e2);
        float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-12f) continue;
        Vector3 s = ray.origin - tri[0];
        float u = Vector3::Dot(s, p) / det;
        // The small tolerance keeps a ray through a shared edge from slipping between two
        // triangles by rounding.
        if (u < -1e-6f || u > 1 + 1e-6f) continue;
        Vector3 q = Vector3::Cross(s, e1);
        float v = Vector3::Dot(ray.direction, q) / det;
        if (v < -1e-6f || u + v > 1 + 1e-6f) continue;
        float t = Vector3::Dot(e2, q) / det;
        // `distance` is compared only after a first hit, since Raycast passes in an uninitialised
        // value.
        if (t < 0 || (hit && t >= distance)) continue;
        hit = true;
        distance = t;
        normal = n.Normalized();
    }
    return hit;
}

bool HeightField::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    if (empty()) return false;
    float h;
    Vector3 n;
    // Otherwise a ray starting inside one hill could leave it and hit the next.
    if (Sample(ray.origin.x, ray.origin.z, h, n) && ray.origin.y < h) return false;
    // Clip the ray to the grid's rectangle seen from above.
    Vector2 e = extent();
    float x0 = -e.x / 2, z0 = -e.y / 2;
    float tMin = 0, tMax = maxDistance;
    const float o[2] = {ray.origin.x, ray.origin.z}, d[2] = {ray.direction.x, ray.direction.z};
    const float lo[2] = {x0, z0}, hi[2] = {-x0, -z0};
    for (int i = 0; i < 2; ++i) {
        // A ray that hardly moves along this axis stays between the two sides or never gets there;
        // dividing by its direction would be meaningless.
        if (std::fabs(d[i]) < 1e-9f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        // For sides at -2 and 2, an origin at -6 and direction 0.8, the ray is between them from t
        // = 5 to t = 10.
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // Walk the cells under the ray in order (2D DDA); the first cell with a hit holds the nearest.
    Vector3 start = ray.GetPoint(tMin);
    // Clamped because the entry point may lie on the far edge or just outside by rounding.
    int c = Mathf::Clamp(static_cast<int>(std::floor((start.x - x0) / cellSize_)), 0, columns() - 2);
    int r = Mathf::Clamp(static_cast<int>(std::floor((start.z - z0) / cellSize_)), 0, rows() - 2);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    int stepC = d[0] > 0 ? 1 : -1, stepR = d[1] > 0 ? 1 : -1;
    float nextX = x0 + (c + (stepC > 0 ? 1 : 0)) * cellSize_, nextZ = z0 + (r + (stepR > 0 ? 1 : 0)) * cellSize_;
    // Measured from the ray's origin, not from `start`, so these values compare directly with
    // tMax. Infinity keeps an axis without movement from being chosen while the other one still
    // advances.
    float tNextC = std::fabs(d[0]) < 1e-9f ? kInf : (nextX - o[0]) / d[0];
    float tNextR = std::fabs(d[1]) < 1e-9f ? kInf : (nextZ - o[1]) / d[1];
    float tStepC = std::fabs(d[0]) < 1e-9f ? kInf : cellSize_ / std::fabs(d[0]);
    float tStepR = std::fabs(d[1]) < 1e-9f ? kInf : cellSize_ / std::fabs(d[1]);
    while (c >= 0 && r >= 0 && c < columns() - 1 && r < rows() - 1) {
        float t;
        if (RaycastCell(c, r, ray, t, n) && t <= maxDistance) {
            distance = t;
            normal = n;
            return true;
        }
        float tLeave = std::min(tNextC, tNextR);
        // The next cell would begin beyond the clipped range.
        if (tLeave > tMax) break;
        if (tNextC < tNextR) {
            c += stepC;
            tNextC += tStepC;
        } else {
            r += stepR;
            tNextR += tStepR;
        }
    }
    return false;
}

}  // namespace engine

/*
 * Turns a plane's size and transform into four world corners, and reads its template fields,
 * rejecting values that the drawing code cannot use.
 */
#include "engine/render/PlaneRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

std::array<Vector3, 4> PlaneRenderer::WorldCorners() const {
    // `size.y` is the extent along z, not a height.
    float hx = size.x * 0.5f, hz = size.y * 0.5f;
    const Transform* t = transform();
    if (!t) return {Vector3{-hx, 0, hz}, Vector3{hx, 0, hz}, Vector3{hx, 0, -hz}, Vector3{-hx, 0, -hz}};
    return {t->TransformPoint({-hx, 0, hz}), t->TransformPoint({hx, 0, hz}), t->TransformPoint({hx, 0, -hz}),
            t->TransformPoint({-hx, 0, -hz})};
}

void PlaneRenderer::Load(const JsonReader& r) {
    r.Read("size", size);
    if (size.x < 0 || size.y < 0) r.Fail("size", "must not be negative");
    r.Read("color", color);
    std::string path;
    r.Read("sprite", path);
    if (!path.empty()) sprite_ = LoadSpriteField(r, "sprite", path);
    r.Read("tiling", tiling);
    // WorldDrawList casts these to int and emits one quad per tile, so fractions would be cut off
    // and the upper limit bounds the work at 65536 quads.
    if (tiling.x < 1 || tiling.y < 1 || tiling.x > 256 || tiling.y > 256 || tiling.x != std::floor(tiling.x) ||
        tiling.y != std::floor(tiling.y))
        r.Fail("tiling", "must be whole numbers from 1 to 256");
    r.Read("sortingOrder", sortingOrder);
}

}  // namespace engine

// The world as a backend draws it: every enabled PlaneRenderer and SpriteRenderer seen through a
// camera, as screen triangles in paint order. Planes come first (by sortingOrder, then tree order),
// then sprites (by sortingOrder, then far to near along the view axis). Quads are clipped to the
// view (the near plane, and just outside the screen's edges), so a quad reaching behind the camera keeps only
// its visible part and no vertex lands far off screen; quads entirely behind the camera or beyond
// the far plane are left out. Textured quads larger than a few units are cut into cells, because
// backends interpolate texture coordinates linearly on screen and one big quad would bend its
// texture. Pure engine math: headless runs and tests can ask where things land on screen.
// The quality settings take part: detail sprites are left out without detailEffects, and with
// shadows every shadow caster adds its silhouette, darkened and laid on the ground away from the
// light, drawn after the planes and before every sprite.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class World;

struct DrawVertex {
    Vector2 position;  // screen pixels, origin top-left, y down (the UI's convention)
    Vector2 uv;        // 0..1 over the sprite, origin top-left
};

struct WorldDrawItem {
    std::shared_ptr<Sprite> sprite;  // null: a solid quad
    Color color;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;        // triangles, three indices each
    float depth = 0;                 // view-axis distance of the object
};

class WorldDrawList {
public:
    // Quads are cut this far outside the screen, in normalised device units (1 is the edge).
    static constexpr float kGuardBand = 1.02f;
    static std::vector<WorldDrawItem> Build(World& world, const Camera& camera, Vector2 screenSize);
    // One quad's visible part as a convex screen polygon (corners and their uvs in order around
    // the quad); empty when nothing of it is in view.
    static std::vector<DrawVertex> Project(const Camera& camera, const std::array<Vector3, 4>& corners,
                                           const std::array<Vector2, 4>& uvs, Vector2 screenSize);
    // A caster's shadow on the ground at height `groundY`: the part of its quad above the ground
    // (corners and uvs in the caster's order), its foot where it stands and its top thrown along the
    // light by kShadowLength of its height above the ground. False when nothing is above the ground.
    static bool ShadowQuad(const std::array<Vector3, 4>& casterCorners, const std::array<Vector2, 4>& casterUvs, float groundY,
                           std::array<Vector3, 4>& corners, std::array<Vector2, 4>& uvs);
    static constexpr float kShadowLength = 0.55f;
    static constexpr float kShadowAlpha = 0.32f;
    // Cells per side for a textured quad of this world extent (1 for small quads).
    static int Segments(float extent);
};

}  // namespace engine

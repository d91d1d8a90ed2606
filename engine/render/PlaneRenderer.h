// A flat quad on its object's XZ plane, centred on the object: ground, lanes, decals. Template
// fields: "size" [x, z] in world units (default 1x1), "color", optional "sprite" (stretched over
// the quad, the top of the image towards local +z), "tiling" [x, z] (the sprite repeated that many
// whole times across the quad, default 1x1), "sortingOrder" (lower drawn first among coplanar
// quads). The transform's rotation and scale apply.
#pragma once
#include <array>
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {

class PlaneRenderer : public ComponentOf<PlaneRenderer> {
public:
    static constexpr const char* kTypeName = "PlaneRenderer";

    Vector2 size{1, 1};  // x and z extent
    Vector2 tiling{1, 1};  // whole repeats of the sprite along x and z
    Color color = Color::White();
    int sortingOrder = 0;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Corners in world space: top-left, top-right, bottom-right, bottom-left of the image.
    std::array<Vector3, 4> WorldCorners() const;

    void Load(const JsonReader& reader) override;

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine

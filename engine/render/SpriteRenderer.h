// Draws a sprite (or a solid quad when it has none) at its object's position: a billboard that
// faces the camera, or flat on the object's XZ plane (the top of the image towards local +z).
// Template fields: "sprite" (resource path), "color", "size" [w, h] in world units (default: the
// sprite's pixels / pixelsPerUnit, or 1x1 without a sprite), "flipX", "flipY", "sortingOrder",
// "billboard" (default true), "detail" (a decorative layer, drawn only while
// QualitySettings::detailEffects is on), "castShadows" (a billboard that lays its silhouette on the
// ground while QualitySettings::shadows is on), "shadowOffset" (the ground's height below the object
// for its shadow, when the object does not stand on it). The transform's scale multiplies the size.
#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;

class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";

    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    bool billboard = true;
    bool detail = false;
    bool castShadows = false;
    float shadowOffset = 0;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // The size in world units before the transform's scale.
    Vector2 size() const;
    void SetSize(Vector2 size) { size_ = size; }
    void ResetSize() { size_.reset(); }

    // The quad's corners in world space, in the order top-left, top-right, bottom-right,
    // bottom-left of the image (before flipping). Billboards face `camera` (world axes without one).
    std::array<Vector3, 4> WorldCorners(const Camera* camera) const;

    void Load(const JsonReader& reader) override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::optional<Vector2> size_;
};

}  // namespace engine

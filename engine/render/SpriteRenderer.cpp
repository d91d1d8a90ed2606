/*
 * Works out where a sprite's quad lies in the world. The size and the pivot give offsets from the
 * object, which are then laid along the object's own plane or along the camera's axes; Load fills
 * in the fields that steer this choice.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

// An explicit size wins over the sprite's: 200 pixels at 100 per unit make 2 units.
Vector2 SpriteRenderer::size() const {
    if (size_) return *size_;
    if (sprite_ && sprite_->pixelsPerUnit > 0 && sprite_->width > 0 && sprite_->height > 0)
        return {sprite_->width / sprite_->pixelsPerUnit, sprite_->height / sprite_->pixelsPerUnit};
    return {1, 1};
}

std::array<Vector3, 4> SpriteRenderer::WorldCorners(const Camera* camera) const {
    Vector2 s = size();
    Vector2 pivot = sprite_ ? sprite_->pivot : Vector2{0.5f, 0.5f};
    // The pivot is the point of the image that sits on the object: size 2x3 with pivot (0.5, 0)
    // spans -1 to 1 across and 0 to 3 upwards.
    float left = -pivot.x * s.x, right = (1 - pivot.x) * s.x;
    float bottom = -pivot.y * s.y, top = (1 - pivot.y) * s.y;
    const Transform* t = transform();
    if (!t) return {Vector3{left, top, 0}, Vector3{right, top, 0}, Vector3{right, bottom, 0}, Vector3{left, bottom, 0}};
    if (!billboard) {
        // Lying on the object's XZ plane: the image's up is local +z.
        return {t->TransformPoint({left, 0, top}), t->TransformPoint({right, 0, top}),
                t->TransformPoint({right, 0, bottom}), t->TransformPoint({left, 0, bottom})};
    }
    // Facing the camera: the camera's own right and up span the quad, so it never shows an edge.
    Vector3 scale = t->lossyScale();
    Vector3 axisRight = Vector3::Right(), axisUp = Vector3::Up();
    if (camera && camera->transform()) {
        axisRight = camera->transform()->right();
        axisUp = camera->transform()->up();
    }
    Vector3 center = t->position();
    // Position and scale come from the object, but its rotation plays no part here.
    auto at = [&](float x, float y) { return center + axisRight * (x * scale.x) + axisUp * (y * scale.y); };
    return {at(left, top), at(right, top), at(right, bottom), at(left, bottom)};
}

void SpriteRenderer::Load(const JsonReader& r) {
    std::string path;
    r.Read("sprite", path);
    if (!path.empty()) sprite_ = LoadSpriteField(r, "sprite", path);
    r.Read("color", color);
    // Without the field `size_` stays as it was, so an unset size keeps following the sprite.
    if (r.Has("size")) {
        Vector2 s;
        r.Read("size", s);
        if (s.x < 0 || s.y < 0) r.Fail("size", "must not be negative");
        size_ = s;
    }
    r.Read("flipX", flipX);
    r.Read("flipY", flipY);
    r.Read("sortingOrder", sortingOrder);
    r.Read("billboard", billboard);
    r.Read("detail", detail);
    r.Read("castShadows", castShadows);
    r.Read("shadowOffset", shadowOffset);
}

}  // namespace engine

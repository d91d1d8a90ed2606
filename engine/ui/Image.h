// A sprite (or a solid rectangle without one) stretched over its rect, optionally filled part way.
// Template fields: "sprite" (resource path), "color", "raycastTarget", "imageType" (Simple | Filled |
// Sliced), "border" [left, right, top, bottom] (sprite pixels kept unstretched by Sliced),
// "fillMethod" (Horizontal | Vertical | Radial360), "fillAmount" (clamped to 0..1),
// "preserveAspect" (the sprite keeps its proportions, centred in the rect).
#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

class Image : public ComponentOf<Image, Graphic> {
public:
    static constexpr const char* kTypeName = "Image";
    enum class Type { Simple, Filled, Sliced };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;
    // Sliced: the sprite's edges in pixels (left, right, top, bottom); corners keep their size,
    // edges stretch one way, the centre both ways.
    float border[4] = {0, 0, 0, 0};

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();
    // The part of `rect` the sprite covers (all of it unless preserveAspect).
    Rect DrawRect(const Rect& rect) const;

    void AppendDrawCommands(const Rect& rect, float scale, float groupAlpha, std::vector<UIDrawCommand>& out) const override;
    void Load(const JsonReader& reader) override;

private:
    void AppendSliced(const Rect& rect, float scale, float groupAlpha, std::vector<UIDrawCommand>& out) const;
    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1;
};

}  // namespace engine

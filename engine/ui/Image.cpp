#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(sprite_->width));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(sprite_->height));
}

Rect Image::DrawRect(const Rect& rect) const {
    if (!preserveAspect || !sprite_ || sprite_->width <= 0 || sprite_->height <= 0 || rect.height <= 0) return rect;
    float spriteAspect = static_cast<float>(sprite_->width) / static_cast<float>(sprite_->height);
    float rectAspect = rect.width / rect.height;
    Rect r = rect;
    if (spriteAspect > rectAspect) {
        r.height = rect.width / spriteAspect;
        r.y += (rect.height - r.height) * 0.5f;
    } else {
        r.width = rect.height * spriteAspect;
        r.x += (rect.width - r.width) * 0.5f;
    }
    return r;
}

void Image::AppendDrawCommands(const Rect& rect, float, float groupAlpha, std::vector<UIDrawCommand>& out) const {
    UIDrawCommand c;
    c.kind = UIDrawCommand::Kind::Image;
    c.rect = DrawRect(rect);
    c.color = DrawColor(groupAlpha);
    c.sprite = sprite_;
    c.filled = type == Type::Filled;
    c.fillMethod = fillMethod;
    c.fillAmount = c.filled ? fillAmount_ : 1.0f;
    out.push_back(std::move(c));
}

void Image::Load(const JsonReader& r) {
    LoadGraphicFields(r);
    std::string path;
    r.Read("sprite", path);
    if (!path.empty()) sprite_ = LoadSpriteField(r, "sprite", path);
    static constexpr EnumName<Type> kTypes[] = {{"Simple", Type::Simple}, {"Filled", Type::Filled}};
    // "type" names the component itself in templates, so the image type is "imageType".
    ReadEnum(r, "imageType", type, kTypes);
    static constexpr EnumName<FillMethod> kMethods[] = {
        {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};
    ReadEnum(r, "fillMethod", fillMethod, kMethods);
    float amount = fillAmount_;
    r.Read("fillAmount", amount);
    SetFillAmount(amount);
    r.Read("preserveAspect", preserveAspect);
}

}  // namespace engine

/*
 * Turns a sprite, a colour and the fill settings into draw commands for the UI painter.
 * AppendDrawCommands emits a single quad, fitted by DrawRect, or passes a sliced image to
 * AppendSliced, which emits up to nine. The sliced path uses neither preserveAspect nor the fill
 * settings. Load reads the settings that these methods use later.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Json.h"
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
    // Without a usable sprite size or rect height the ratios below would divide by zero, so the
    // full rect is returned.
    if (!preserveAspect || !sprite_ || sprite_->width <= 0 || sprite_->height <= 0 || rect.height <= 0) return rect;
    float spriteAspect = static_cast<float>(sprite_->width) / static_cast<float>(sprite_->height);
    float rectAspect = rect.width / rect.height;
    Rect r = rect;
    // A 200x100 sprite in a 100x100 rect has aspect 2 against 1: the height becomes 50 and y moves
    // by 25 to centre it.
    if (spriteAspect > rectAspect) {
        r.height = rect.width / spriteAspect;
        r.y += (rect.height - r.height) * 0.5f;
    } else {
        r.width = rect.height * spriteAspect;
        r.x += (rect.width - r.width) * 0.5f;
    }
    return r;
}

void Image::AppendDrawCommands(const Rect& rect, float scale, float groupAlpha, std::vector<UIDrawCommand>& out) const {
    // AppendSliced divides by the sprite's size, so a sliced image without a usable sprite falls
    // through to the single quad.
    if (type == Type::Sliced && sprite_ && sprite_->width > 0 && sprite_->height > 0) {
        AppendSliced(rect, scale, groupAlpha, out);
        return;
    }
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

void Image::AppendSliced(const Rect& rect, float scale, float groupAlpha, std::vector<UIDrawCommand>& out) const {
    float w = static_cast<float>(sprite_->width), h = static_cast<float>(sprite_->height);
    // Borders never overlap, in the sprite or on screen (a rect smaller than its borders shrinks them).
    float l = std::min(border[0], w / 2), r = std::min(border[1], w / 2), t = std::min(border[2], h / 2), b = std::min(border[3], h / 2);
    // One factor serves both axes, so corners keep their proportions. Borders of 20 and 20 on a 64
    // pixel wide sprite at scale 2 need 80 pixels; in a rect 40 wide fit is at most 0.5. The 1e-3
    // floor avoids dividing by zero when there are no borders.
    float fit = std::min({1.0f, rect.width / std::max((l + r) * scale, 1e-3f), rect.height / std::max((t + b) * scale, 1e-3f)});
    float xs[4] = {rect.x, rect.x + l * scale * fit, rect.x + rect.width - r * scale * fit, rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + t * scale * fit, rect.y + rect.height - b * scale * fit, rect.y + rect.height};
    // Source positions are fractions of the sprite: borders of 16 on a width of 64 give 0, 0.25,
    // 0.75 and 1.
    float us[4] = {0, l / w, 1 - r / w, 1};
    float vs[4] = {0, t / h, 1 - b / h, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Zero borders, or borders that use up the whole rect, leave empty strips that need no
            // command.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            UIDrawCommand c;
            c.kind = UIDrawCommand::Kind::Image;
            c.rect = {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            c.source = {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            c.color = DrawColor(groupAlpha);
            c.sprite = sprite_;
            out.push_back(std::move(c));
        }
}

void Image::Load(const JsonReader& r) {
    LoadGraphicFields(r);
    std::string path;
    r.Read("sprite", path);
    // An empty path leaves the current sprite in place.
    if (!path.empty()) sprite_ = LoadSpriteField(r, "sprite", path);
    static constexpr EnumName<Type> kTypes[] = {{"Simple", Type::Simple}, {"Filled", Type::Filled}, {"Sliced", Type::Sliced}};
    // "type" names the component itself in templates, so the image type is "imageType".
    ReadEnum(r, "imageType", type, kTypes);
    static constexpr EnumName<FillMethod> kMethods[] = {
        {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};
    ReadEnum(r, "fillMethod", fillMethod, kMethods);
    float amount = fillAmount_;
    r.Read("fillAmount", amount);
    // The setter clamps, so 1.5 in a template is stored as 1.
    SetFillAmount(amount);
    r.Read("preserveAspect", preserveAspect);
    if (r.Has("border")) {
        const Json& b = r.Raw()["border"];
        if (!b.is_array() || b.size() != 4) r.Fail("border", "expected [left, right, top, bottom]");
        for (size_t i = 0; i < 4; ++i) {
            if (!b[i].is_number() || b[i].get<float>() < 0) r.Fail("border", "expected pixel counts >= 0");
            border[i] = b[i].get<float>();
        }
    }
}

}  // namespace engine

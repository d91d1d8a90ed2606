/*
 * Multiplies a graphic's colour by its tint channel by channel, with the group alpha scaling only
 * the alpha, and reads the shared template fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

void Graphic::LoadGraphicFields(const JsonReader& r) {
    r.Read("color", color);
    r.Read("raycastTarget", raycastTarget);
}

}  // namespace engine

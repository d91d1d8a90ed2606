/*
 * Keeps a value within a range and mirrors it in the anchors of a fill and a handle. The setters
 * for value and range end in Set, which clamps, stores, updates the visuals and raises the event
 * if asked to. Pointer input becomes a 0 to 1 position along the track and reaches Set through
 * SetNormalizedValue. Load stores the value directly, and OnEnable then places the visuals.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPath.h"

namespace engine {

namespace {
RectTransform* RectAt(const Transform* from, const std::string& path) {
    if (path.empty()) return nullptr;
    Transform* t = FindRelative(from, path);
    return t ? RectTransform::Of(t->gameObject()) : nullptr;
}
}  // namespace

RectTransform* Slider::fillRect() const { return RectAt(transform(), fillRectPath); }
RectTransform* Slider::handleRect() const { return RectAt(transform(), handleRectPath); }

float Slider::Clamp(float v) const {
    // std::clamp requires its low bound not to exceed its high one, so the bounds are sorted
    // first; a minimum set above the maximum is therefore still usable.
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? static_cast<float>(Mathf::RoundHalfEven(v)) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) {
        // The visuals can be out of date even when the value is not: with value 5, raising the
        // maximum from 10 to 20 moves the handle from 0.5 to 0.25.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(n))); }

void Slider::UpdateVisuals() {
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float n = normalizedValue();
    // Picks the coordinate that runs along the slider, so horizontal and vertical directions share
    // the code below.
    auto axis = [&](Vector2& v) -> float& { return vertical ? v.y : v.x; };
    if (RectTransform* fill = fillRect()) {
        Vector2 lo{0, 0}, hi{1, 1};
        Image* image = fill->GetComponent<Image>();
        // A filled image shows the value through its fill amount, so its anchors keep spanning the
        // whole parent. Otherwise the anchors carry the value: at 0.25 the fill spans 0 to 0.25,
        // or 0.75 to 1 when reversed.
        if (image && image->type == Image::Type::Filled) image->SetFillAmount(n);
        else if (reverse) axis(lo) = 1 - n;
        else axis(hi) = n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Equal anchors pin the handle to a single point along the slider, while across it the
        // anchors span the parent.
        axis(lo) = axis(hi) = reverse ? 1 - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::SetFromPointer(Vector2 p) {
    // The handle's (or else the fill's) parent is the track the pointer maps onto.
    RectTransform* part = handleRect() ? handleRect() : fillRect();
    RectTransform* track = part ? part->parentRect() : nullptr;
    // Without a handle or fill that has a parent rect, the slider's own rect serves as the track.
    if (!track) track = RectTransform::Of(gameObject());
    if (!track) return;
    Rect r = track->ScreenRect();
    float n = 0;
    switch (direction) {
        // For a track at x 100 that is 200 wide, a pointer at 150 gives 0.25, or 0.75 from right
        // to left. Positions beyond the ends are clamped in SetNormalizedValue.
        case Direction::LeftToRight: n = r.width > 0 ? (p.x - r.x) / r.width : 0; break;
        case Direction::RightToLeft: n = r.width > 0 ? (r.x + r.width - p.x) / r.width : 0; break;
        // Screen y grows downwards: the bottom edge is the start of a bottom-to-top slider.
        case Direction::BottomToTop: n = r.height > 0 ? (r.y + r.height - p.y) / r.height : 0; break;
        case Direction::TopToBottom: n = r.height > 0 ? (p.y - r.y) / r.height : 0; break;
    }
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // The base call records the press and refreshes the tint even when the control is not
    // interactable; only the value change depends on that.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Load(const JsonReader& r) {
    LoadSelectableFields(r);
    r.Read("minValue", minValue_);
    r.Read("maxValue", maxValue_);
    r.Read("wholeNumbers", wholeNumbers_);
    float v = value_;
    r.Read("value", v);
    // Clamped only after the range and wholeNumbers are read, since Clamp depends on them.
    // Assigning directly instead of calling Set raises no event while loading.
    value_ = Clamp(v);
    static constexpr EnumName<Direction> kDirections[] = {{"LeftToRight", Direction::LeftToRight},
                                                          {"RightToLeft", Direction::RightToLeft},
                                                          {"BottomToTop", Direction::BottomToTop},
                                                          {"TopToBottom", Direction::TopToBottom}};
    ReadEnum(r, "direction", direction, kDirections);
    r.Read("fillRect", fillRectPath);
    r.Read("handleRect", handleRectPath);
}

}  // namespace engine

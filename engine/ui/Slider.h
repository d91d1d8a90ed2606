// A value between minValue and maxValue, set by pressing or dragging along the slider. The
// "fillRect" stretches from the start to the value (or, when it holds a Filled Image, its fill
// amount follows the value) and the "handleRect" sits at the value; both move inside their
// parents' rects, which also give the range the pointer maps onto.
// Template fields: those of Selectable, "minValue", "maxValue", "value", "wholeNumbers",
// "direction" (LeftToRight | RightToLeft | BottomToTop | TopToBottom), "fillRect", "handleRect".
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public ComponentOf<Slider, Selectable> {
public:
    static constexpr const char* kTypeName = "Slider";
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    std::string fillRectPath;
    std::string handleRectPath;
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or wholeNumbers re-clamps the value (notifying when it moves).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);
    float value() const { return value_; }
    // Clamped to the range and, with wholeNumbers, rounded (halves to even).
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    RectTransform* fillRect() const;
    RectTransform* handleRect() const;
    // Moves the fill and the handle to the current value.
    void UpdateVisuals();

    bool HandlesDragEvents() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEnable() override;
    void Load(const JsonReader& reader) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void SetFromPointer(Vector2 screenPosition);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine

// A scroll view: its "content" rect moves inside its "viewport" (default: the scroll rect itself),
// by pointer drag and by the mouse wheel, along the enabled axes, and is clamped so that content
// larger than the viewport always covers it (smaller content rests where its pivot puts it).
// Everything under the viewport is clipped to it, for drawing and for the pointer.
// normalizedPosition is 0..1 per axis: x 0 shows the left edge, y 1 shows the top.
// Template fields: "content", "viewport" (child paths), "horizontal", "vertical",
// "scrollSensitivity" (canvas units per wheel step), "normalizedPosition" (applied at the first
// layout).
#pragma once
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Object.h"

namespace engine {

class RectTransform;

class ScrollRect : public ComponentOf<ScrollRect> {
public:
    static constexpr const char* kTypeName = "ScrollRect";

    std::string contentPath;
    std::string viewportPath;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 20;
    Event<Vector2> onValueChanged;

    RectTransform* content() const;
    RectTransform* viewport() const;
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    // A wheel movement (positive: away from the user, revealing what is above).
    void Scroll(float wheelDelta);
    // Pulls the content back inside its bounds on a screen of `screenSize` (the layout pass calls
    // this after laying out, and applies a pending normalizedPosition first).
    void ClampContent(Vector2 screenSize);

    bool HandlesPointerEvents() const override { return true; }
    bool HandlesDragEvents() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void Load(const JsonReader& reader) override;

private:
    struct Bounds {
        Rect view, content;  // screen pixels; content grown to the view's size when smaller
        Vector2 unitPixels;  // pixels per unit of the content's anchoredPosition
    };
    bool MeasureBounds(Vector2 screen, Bounds& out) const;
    // Moves the content by screen pixels (y down) on the enabled axes.
    void MoveContent(Vector2 pixels, const Bounds& b);
    Vector2 ClampOffset(const Bounds& b) const;
    static Vector2 NormalizedOf(const Bounds& b);
    void Notify(Vector2 before);

    std::optional<Vector2> pendingPosition_;
    // A copy has no drag in progress.
    FreshOnCopy<bool> dragging_;
    FreshOnCopy<Vector2> dragStartPointer_;
    FreshOnCopy<Vector2> dragStartContent_;
};

}  // namespace engine

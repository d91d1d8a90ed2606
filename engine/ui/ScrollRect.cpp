/*
 * Scrolls a content rect inside a viewport by changing the content's anchoredPosition. Wheel, drag
 * and SetNormalizedPosition follow one path: measure both rects in screen pixels, note the
 * normalized position, move, clamp against fresh measurements, then raise onValueChanged if the
 * normalized position changed. A position set while either rect cannot be resolved waits in
 * pendingPosition_ until ClampContent can measure.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPath.h"

namespace engine {

namespace {
Vector2 CurrentScreen() {
    Screen& s = Screen::Current();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}
}  // namespace

RectTransform* ScrollRect::content() const {
    Transform* t = contentPath.empty() ? nullptr : FindRelative(transform(), contentPath);
    return t ? RectTransform::Of(t->gameObject()) : nullptr;
}

RectTransform* ScrollRect::viewport() const {
    Transform* t = FindRelative(transform(), viewportPath);
    return t ? RectTransform::Of(t->gameObject()) : nullptr;
}

bool ScrollRect::MeasureBounds(Vector2 screen, Bounds& b) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    b.view = v->ScreenRect(screen);
    b.content = c->ScreenRect(screen);
    RectTransform* parent = c->parentRect();
    // anchoredPosition is in the units of the content's parent, so the parent's scale converts it
    // to pixels; without a parent one unit counts as one pixel.
    b.unitPixels = parent ? parent->Geometry(screen).scale : Vector2{1, 1};
    // Content smaller than the view grows around its pivot: it can rest, but not scroll.
    if (b.content.width < b.view.width) {
        float excess = b.view.width - b.content.width;
        // With a view 100 wide, content 60 wide and pivot x 0.5, the excess is 40: the left edge
        // moves 20 to the left and the width becomes 100.
        b.content.x -= excess * c->pivot.x;
        b.content.width = b.view.width;
    }
    if (b.content.height < b.view.height) {
        float excess = b.view.height - b.content.height;
        // Pivot y counts up from the bottom; screen y counts down from the top.
        b.content.y -= excess * (1 - c->pivot.y);
        b.content.height = b.view.height;
    }
    return true;
}

Vector2 ScrollRect::NormalizedOf(const Bounds& b) {
    auto along = [](float viewMin, float viewSize, float contentMin, float contentSize, bool fromEnd) {
        float range = contentSize - viewSize;
        // With no room to scroll the division below would blow up, so the answer is just 0 or 1,
        // depending on which side of the view's edge the content's edge lies.
        if (range <= 0.001f) return (fromEnd ? contentMin + contentSize > viewMin + viewSize : viewMin > contentMin) ? 1.0f : 0.0f;
        // Vertical example: a view from 0 to 100 and content from -50 to 250 have a range of 200,
        // and (250 - 100) / 200 gives 0.75.
        float n = fromEnd ? (contentMin + contentSize - (viewMin + viewSize)) / range : (viewMin - contentMin) / range;
        return n;
    };
    // Vertical 0 is the bottom: measured from the bottom edges (screen y grows down).
    return {along(b.view.x, b.view.width, b.content.x, b.content.width, false),
            along(b.view.y, b.view.height, b.content.y, b.content.height, true)};
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!MeasureBounds(CurrentScreen(), b)) return {};
    return NormalizedOf(b);
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    Bounds b;
    if (!MeasureBounds(CurrentScreen(), b)) {
        // Without both rects there is nothing to measure against, so the request is kept and no
        // event is raised here.
        pendingPosition_ = n;
        return;
    }
    Vector2 before = NormalizedOf(b);
    // Finds where the content's top left corner must be. With a view from 0 to 100 and content 300
    // high, y 1 gives 100 + 200 - 300 = 0, which lines up the tops, and y 0 gives -200, which
    // lines up the bottoms.
    Vector2 target{b.view.x - Mathf::Clamp01(n.x) * (b.content.width - b.view.width),
                   b.view.y + b.view.height + Mathf::Clamp01(n.y) * (b.content.height - b.view.height) - b.content.height};
    MoveContent({target.x - b.content.x, target.y - b.content.y}, b);
    ClampContent(CurrentScreen());
    Notify(before);
}

void ScrollRect::MoveContent(Vector2 px, const Bounds& b) {
    RectTransform* c = content();
    if (!c) return;
    // A zero scale would divide by zero, so that axis is left alone.
    if (horizontal && b.unitPixels.x != 0) c->anchoredPosition.x += px.x / b.unitPixels.x;
    // Subtracted because anchoredPosition y counts up while screen y counts down.
    if (vertical && b.unitPixels.y != 0) c->anchoredPosition.y -= px.y / b.unitPixels.y;
}

Vector2 ScrollRect::ClampOffset(const Bounds& b) const {
    auto along = [](float viewMin, float viewMax, float contentMin, float contentMax) {
        float minOffset = viewMin - contentMin;
        float maxOffset = viewMax - contentMax;
        if (minOffset < -0.001f) return minOffset;
        if (maxOffset > 0.001f) return maxOffset;
        return 0.0f;
    };
    Vector2 offset;
    if (horizontal) offset.x = along(b.view.x, b.view.x + b.view.width, b.content.x, b.content.x + b.content.width);
    if (vertical) offset.y = along(b.view.y, b.view.y + b.view.height, b.content.y, b.content.y + b.content.height);
    return offset;
}

void ScrollRect::ClampContent(Vector2 screen) {
    Bounds b;
    if (!MeasureBounds(screen, b)) return;
    if (pendingPosition_) {
        Vector2 n = *pendingPosition_;
        // Cleared before the move so that a pending position is applied only once.
        pendingPosition_.reset();
        Vector2 target{b.view.x - Mathf::Clamp01(n.x) * (b.content.width - b.view.width),
                       b.view.y + b.view.height + Mathf::Clamp01(n.y) * (b.content.height - b.view.height) - b.content.height};
        MoveContent({target.x - b.content.x, target.y - b.content.y}, b);
        // The move made the measured bounds stale, and the clamp below needs current ones.
        if (!MeasureBounds(screen, b)) return;
    }
    Vector2 offset = ClampOffset(b);
    if (offset.x != 0 || offset.y != 0) MoveContent(offset, b);
}

// Callers must take the earlier position before they move anything. The comparison comes after
// clamping, so pushing against an edge that is already reached raises no event.
void ScrollRect::Notify(Vector2 before) {
    Vector2 now = normalizedPosition();
    if (std::fabs(now.x - before.x) > 1e-5f || std::fabs(now.y - before.y) > 1e-5f) onValueChanged.Raise(now);
}

void ScrollRect::Scroll(float wheelDelta) {
    Bounds b;
    if (wheelDelta == 0 || !MeasureBounds(CurrentScreen(), b)) return;
    Vector2 before = NormalizedOf(b);
    // This product is still in anchoredPosition units. Multiplying by unitPixels below cancels the
    // division in MoveContent, so a delta of 1 at sensitivity 20 moves 20 units at any nonzero
    // scale.
    float pixels = wheelDelta * scrollSensitivity;
    // Wheel up brings what is above into view: the content moves down (or right, when only
    // horizontal scrolling is on).
    Vector2 move = vertical ? Vector2{0, pixels * b.unitPixels.y} : Vector2{pixels * b.unitPixels.x, 0};
    MoveContent(move, b);
    ClampContent(CurrentScreen());
    Notify(before);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content();
    if (!c) return;
    dragging_ = true;
    // Measured from the press, so the content stays under the finger once the threshold is passed.
    dragStartPointer_ = e.pressPosition;
    dragStartContent_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content();
    Bounds b;
    if (!dragging_ || !c || !MeasureBounds(CurrentScreen(), b)) return;
    Vector2 before = NormalizedOf(b);
    Vector2 moved = e.position - dragStartPointer_;
    // Each event starts again from the saved position and adds the whole pointer travel, so
    // clamping does not build up an error: a pointer dragged 50 pixels past an edge must come back
    // those 50 pixels before the content moves again.
    Vector2 target = dragStartContent_;
    if (horizontal && b.unitPixels.x != 0) target.x += moved.x / b.unitPixels.x;
    if (vertical && b.unitPixels.y != 0) target.y -= moved.y / b.unitPixels.y;
    c->anchoredPosition = target;
    ClampContent(CurrentScreen());
    Notify(before);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::Load(const JsonReader& r) {
    r.Read("content", contentPath);
    r.Read("viewport", viewportPath);
    r.Read("horizontal", horizontal);
    r.Read("vertical", vertical);
    r.Read("scrollSensitivity", scrollSensitivity);
    if (r.Has("normalizedPosition")) {
        Vector2 n;
        r.Read("normalizedPosition", n);
        pendingPosition_ = n;
    }
}

}  // namespace engine

/*
 * Turns anchors, pivot, size and offset into a place on the screen. LocalRectIn gives a rect's
 * size under its parent, and GeometryIn adds the pivot's pixel position, the accumulated scale and
 * the rotation. Geometry and rect climb to the layout root by recursion and work their way back
 * down, while the layout pass calls RootGeometry and GeometryIn itself from the top. Results
 * aren't cached, so a changed field counts from the next query on.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vector2 CurrentScreenSize() {
    Screen& screen = Screen::Current();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

float RootScaleFactor(const RectTransform& rt, Vector2 screen) {
    const Canvas* canvas = rt.GetComponent<Canvas>();
    return canvas ? canvas->ScaleFactor(screen) : 1.0f;
}
}  // namespace

// With the pivot at y 100, local y -50, height 100 and scale 1, the edges lie at 50 and 150; on a
// screen 600 high the rect's top becomes 600 - 150 = 450.
Rect RectGeometry::ScreenRect(float screenHeight) const {
    float x0 = pivotPixels.x + local.x * scale.x;
    float x1 = pivotPixels.x + (local.x + local.width) * scale.x;
    float y0 = pivotPixels.y + local.y * scale.y;
    float y1 = pivotPixels.y + (local.y + local.height) * scale.y;
    // A negative scale mirrors the rect; the screen rect stays positive.
    float left = std::min(x0, x1), top = std::max(y0, y1);
    return {left, screenHeight - top, std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// A point 10 to the right of the pivot, turned by 90 degrees, ends 10 above it (y smaller by 10).
Vector2 RectGeometry::Turn(Vector2 p, Vector2 pivot, float degrees) {
    if (degrees == 0) return p;
    float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    Vector2 d = p - pivot;
    // y grows downwards on screen, so a counter-clockwise turn subtracts the sine from y.
    return {pivot.x + d.x * c + d.y * s, pivot.y - d.x * s + d.y * c};
}

// Only the centre needs turning: ScreenRect gives the upright rect, and its middle is then turned
// around the pivot.
Vector2 RectGeometry::ScreenCenter(float screenHeight) const {
    Rect r = ScreenRect(screenHeight);
    return Turn({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, ScreenPivot(screenHeight), rotation);
}

RectTransform* RectTransform::Add(GameObject* object) {
    if (!object) return nullptr;
    // Calling this twice is harmless: an existing RectTransform keeps its values.
    if (auto* existing = Of(object)) return existing;
    auto rect = std::make_shared<RectTransform>();
    object->ReplaceTransform(rect);
    return rect.get();
}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* object = World::Current().CreateObject(std::move(name), parent);
    object->SetLayer(5);
    return Add(object);
}

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* p = parent(); p; p = p->parent())
        if (auto* rt = dynamic_cast<RectTransform*>(p)) return rt;
    return nullptr;
}

// When this is false parentRect() isn't null, which rect() and Geometry() rely on when they
// dereference it.
bool RectTransform::IsLayoutRoot() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return true;
    return parentRect() == nullptr;
}

// Anchors 0 and 1 in a parent 200 wide with sizeDelta -20 give a width of 180; a pivot of 0.5 puts
// the left edge at -90.
Rect RectTransform::LocalRectIn(const Rect& parentRect) const {
    Vector2 size{(anchorMax.x - anchorMin.x) * parentRect.width + sizeDelta.x,
                 (anchorMax.y - anchorMin.y) * parentRect.height + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    if (IsLayoutRoot()) return RootGeometry(CurrentScreenSize(), RootScaleFactor(*this, CurrentScreenSize()), pivot).local;
    return LocalRectIn(parentRect()->rect());
}

Vector2 RectTransform::sizeRect() const {
    Rect r = rect();
    return {r.width, r.height};
}

// The inverse of LocalRectIn's size: for a width of 150 in a parent 200 wide with anchors 0 and 1,
// sizeDelta becomes 150 - 200 = -50.
void RectTransform::SetSizeWithAnchors(Axis axis, float size, Vector2 parentSize) {
    if (axis == Axis::Horizontal) sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // A layout root has no parent size to take off, so sizeDelta gets the full value; rect() of a
    // root still follows the screen.
    RectTransform* p = IsLayoutRoot() ? nullptr : parentRect();
    Rect parent = p ? p->rect() : Rect{};
    SetSizeWithAnchors(axis, size, {parent.width, parent.height});
}

// A 1920 x 1080 screen at factor 2 gives a local rect of 960 x 540; with a centred pivot it starts
// at (-480, -270) and the pivot lies at pixel (960, 540).
RectGeometry RectTransform::RootGeometry(Vector2 screen, float scaleFactor, Vector2 pivot) {
    // Guards the division below against a zero factor and keeps the size positive.
    if (scaleFactor <= 0) scaleFactor = 1;
    Vector2 size = screen / scaleFactor;
    RectGeometry g;
    g.pivotPixels = {pivot.x * screen.x, pivot.y * screen.y};
    g.scale = {scaleFactor, scaleFactor};
    g.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return g;
}

RectGeometry RectTransform::GeometryIn(const RectGeometry& parent) const {
    const Rect& p = parent.local;
    Vector2 lo{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vector2 hi{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    // Both anchors at 0 in a parent whose local x runs from -100 to 100 put the reference at -100;
    // an anchoredPosition of 30 then places the pivot at -70.
    Vector2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    Vector2 pivotLocal = reference + anchoredPosition;
    RectGeometry g;
    // Uses the parent's scale only, so a rect's own scale never moves its pivot: -70 units at
    // scale 2 are 140 pixels left of the parent's pivot.
    Vector2 offset{pivotLocal.x * parent.scale.x, pivotLocal.y * parent.scale.y};
    if (parent.rotation != 0) {
        // Pixels here are y up, so the counter-clockwise turn is the usual one.
        float a = parent.rotation * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
        offset = {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
    }
    g.pivotPixels = parent.pivotPixels + offset;
    Vector3 s = localScale();
    // Scales multiply down the chain, so a parent at 0 collapses everything below it.
    g.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    g.local = LocalRectIn(p);
    g.rotation = parent.rotation + LocalAngle();
    return g;
}

RectGeometry RectTransform::Geometry(Vector2 screen) const {
    if (IsLayoutRoot()) return RootGeometry(screen, RootScaleFactor(*this, screen), pivot);
    return GeometryIn(parentRect()->Geometry(screen));
}

Rect RectTransform::ScreenRect(Vector2 screen) const { return Geometry(screen).ScreenRect(screen.y); }

Rect RectTransform::ScreenRect() const { return ScreenRect(CurrentScreenSize()); }

Vector2 RectTransform::ScreenCenter(Vector2 screen) const { return Geometry(screen).ScreenCenter(screen.y); }

float RectTransform::LocalAngle() const {
    Quaternion q = localRotation();
    // Most rects are upright; they skip the conversion.
    if (q.x == 0 && q.y == 0 && q.z == 0) return 0;
    float z = q.EulerAngles().z;
    // Brings angles above 180 to the short way round: 350 becomes -10.
    return z > 180 ? z - 360 : z;
}

void RectTransform::Load(const JsonReader& r) {
    r.Read("anchorMin", anchorMin);
    r.Read("anchorMax", anchorMax);
    r.Read("pivot", pivot);
    r.Read("anchoredPosition", anchoredPosition);
    r.Read("sizeDelta", sizeDelta);
    // A number is the z angle; an array is read as Euler angles.
    if (r.Has("rotation")) {
        Vector3 euler{};
        if (r.Raw()["rotation"].is_number()) euler.z = r.Raw()["rotation"].get<float>();
        else r.Read("rotation", euler);
        SetLocalEulerAngles(euler);
    }
    // Popups animate their scale from a template value (0 before they pop in).
    if (r.Has("scale")) {
        Vector3 s = localScale();
        if (r.Raw()["scale"].is_array() && r.Raw()["scale"].size() == 2) {
            Vector2 s2;
            r.Read("scale", s2);
            // Two numbers set x and y and put z at 1, whatever it was before.
            s = {s2.x, s2.y, 1};
        } else {
            r.Read("scale", s);
        }
        SetLocalScale(s);
    }
}

}  // namespace engine

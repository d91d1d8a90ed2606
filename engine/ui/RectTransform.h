// The placement of a UI object: a rectangle anchored inside its parent's rectangle.
//
// RectTransform math works in the parent's local units with y UP, as in the usual engines: an
// anchor (0,0) is the parent's bottom-left corner, (1,1) its top-right. The rect's size is
// (anchorMax - anchorMin) * parentSize + sizeDelta, and its pivot sits at anchoredPosition from
// the anchor reference point (the anchors' box lerped by the pivot). localScale scales the rect
// and its children around the pivot; the rotation's z angle turns the rect and its children
// around the pivot (counter-clockwise on screen for a positive angle, as in a y-up world). Layout
// sizes ignore rotation (a layout group places its children as if they were upright), x and y
// angles are not used, nor is localPosition. A non-uniform scale above a rotated rect scales it
// along the screen's axes rather than along the turned ones (no skew).
//
// The chain ends at a root Canvas (one with no canvas above it), which fills the screen in canvas
// units (screen pixels / scale factor). A RectTransform with no canvas above it fills the screen
// as if it were a canvas of scale 1. Screen rectangles are pixels, origin top-left, y DOWN: the
// flip happens once, in RectGeometry::ScreenRect.
#pragma once
#include "engine/core/Transform.h"

namespace engine {

class World;

// Where a rect lies on the screen: its pivot in pixels (y up from the bottom edge), the pixels per
// local unit, and the rect relative to the pivot in local units.
struct RectGeometry {
    Vector2 pivotPixels;
    Vector2 scale{1, 1};
    Rect local;
    // Degrees the rect is turned by, its own angle plus those of every rect above it.
    float rotation = 0;
    // The rect in screen pixels, origin top-left, y down, before it is turned: turning it by
    // `rotation` around ScreenPivot gives what is drawn.
    Rect ScreenRect(float screenHeight) const;
    // The pivot in screen pixels, origin top-left, y down.
    Vector2 ScreenPivot(float screenHeight) const { return {pivotPixels.x, screenHeight - pivotPixels.y}; }
    // The centre of the turned rect in screen pixels, origin top-left, y down.
    Vector2 ScreenCenter(float screenHeight) const;
    // `p` (screen pixels, y down) turned by `degrees` (counter-clockwise on screen) around `pivot`.
    static Vector2 Turn(Vector2 p, Vector2 pivot, float degrees);
};

class RectTransform : public ComponentOf<RectTransform, Transform> {
public:
    static constexpr const char* kTypeName = "RectTransform";
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // Swaps the object's Transform for a RectTransform (keeping an existing one) and returns it.
    static RectTransform* Add(GameObject* object);
    // A new UI object under `parent` (the root of the active scene when null) in the current world.
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    // The object's RectTransform, or nullptr when it has a plain Transform.
    static RectTransform* Of(const GameObject* object);

    // The rect relative to the pivot, in local units (y up).
    Rect rect() const;
    Vector2 sizeRect() const;
    // Sets sizeDelta so that the rect's size along `axis` becomes `size` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The same, for a parent of the given size (used by the layout pass).
    void SetSizeWithAnchors(Axis axis, float size, Vector2 parentSize);
    // The rect under a parent whose rect (local units) is `parentRect`.
    Rect LocalRectIn(const Rect& parentRect) const;

    // The screen rectangle (pixels, top-left origin) on the current world's Screen, or on a screen of
    // the given size.
    Rect ScreenRect() const;
    Rect ScreenRect(Vector2 screenSize) const;
    // Where the rect's centre is seen on a screen of that size, turned with every rect above it.
    Vector2 ScreenCenter(Vector2 screenSize) const;
    RectGeometry Geometry(Vector2 screenSize) const;
    // The rect's own angle in degrees (z), 0 when it is not turned.
    float LocalAngle() const;
    // This rect's placement under a parent placed at `parent`.
    RectGeometry GeometryIn(const RectGeometry& parent) const;
    // A root's placement: filling the screen at `scaleFactor` pixels per unit.
    static RectGeometry RootGeometry(Vector2 screenSize, float scaleFactor, Vector2 pivot);
    // The nearest RectTransform above this one (plain Transforms in between are skipped).
    RectTransform* parentRect() const;
    // True when this rect fills the screen itself: a root canvas, or a rect with nothing above it.
    bool IsLayoutRoot() const;

    void Load(const JsonReader& reader) override;
};

}  // namespace engine

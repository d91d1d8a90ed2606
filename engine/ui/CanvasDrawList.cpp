/*
 * Flattens the UI trees of two scenes into one list of graphics in paint order. Collect walks each
 * tree depth first, and Walk::Visit hands down a Context holding the geometry, sorting unit, group
 * state and clip that children inherit. Each canvas that sorts on its own opens a Unit; the units
 * are sorted at the end and joined together. Rects are computed during the walk from the current
 * layout, so layout must be up to date beforehand.
 */
#include "engine/ui/CanvasDrawList.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
struct Unit {
    int sortingOrder = 0;
    std::vector<DrawnGraphic> graphics;
};

// Passed by value, so what one child changes never reaches its siblings. `geometry` points to a
// local of an ancestor's Visit call, which is still running while its children are visited.
struct Context {
    const RectGeometry* geometry = nullptr;
    int unit = -1;  // -1: outside every canvas
    CanvasGroup::State group;
    bool clipped = false;
    Rect clip;
};

// The upright screen box around a turned rect.
Rect TurnedBox(const Rect& r, Vector2 pivot, float degrees) {
    // The huge starting values are replaced by the first corner, whatever its position.
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y + r.height}}) {
        Vector2 p = RectGeometry::Turn(corner, pivot, degrees);
        left = std::min(left, p.x), top = std::min(top, p.y), right = std::max(right, p.x), bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

struct Walk {
    Vector2 screen;
    std::vector<Unit> units;
    std::vector<const GameObject*> viewports;  // viewports of the scroll views above

    void Visit(GameObject* o, Context ctx) {
        if (!o->activeSelf() || o->IsDestroyed()) return;
        Canvas* canvas = o->GetComponent<Canvas>();
        // Returning here drops the whole subtree, including nested canvases with overrideSorting.
        if (canvas && !canvas->enabled()) return;
        // Must be worked out before ctx.unit changes below, since the geometry step still needs to
        // know whether this canvas was the outermost.
        bool root = canvas && ctx.unit < 0;
        if (canvas && (root || canvas->overrideSorting)) {
            units.push_back({canvas->sortingOrder, {}});
            // An index, not a pointer: canvases deeper down push more units, which can move the
            // vector's storage.
            ctx.unit = static_cast<int>(units.size()) - 1;
        }
        RectGeometry geometry;
        RectTransform* rt = RectTransform::Of(o);
        if (rt) {
            // A root canvas, or the first RectTransform on the path, is measured against the
            // screen. Others are placed inside the nearest RectTransform above, so objects without
            // one are passed over.
            geometry = root || !ctx.geometry ? RectTransform::RootGeometry(screen, canvas ? canvas->ScaleFactor(screen) : 1.0f, rt->pivot)
                                              : rt->GeometryIn(*ctx.geometry);
            ctx.geometry = &geometry;
        }
        for (auto* group : o->GetComponents<CanvasGroup>())
            if (group->enabled()) ctx.group = group->Apply(ctx.group);

        // Viewports found from here on apply only to this subtree; the resize at the end removes
        // them again.
        size_t viewportMark = viewports.size();
        for (auto* scroll : o->GetComponents<ScrollRect>())
            if (scroll->enabled())
                if (RectTransform* v = scroll->viewport()) viewports.push_back(v->gameObject());
        Rect screenRect = rt ? geometry.ScreenRect(screen.y) : Rect{};
        Vector2 pivot = rt ? geometry.ScreenPivot(screen.y) : Vector2{};
        // An object learns that it is a viewport from a ScrollRect on itself or above it. This
        // comes before its graphics are collected, so the viewport's own graphics are clipped as
        // well. Nested viewports narrow the clip further.
        if (rt && std::find(viewports.begin(), viewports.end(), o) != viewports.end()) {
            Rect box = geometry.rotation == 0 ? screenRect : TurnedBox(screenRect, pivot, geometry.rotation);
            ctx.clip = ctx.clipped ? CanvasDrawList::Intersect(ctx.clip, box) : box;
            ctx.clipped = true;
        }

        if (rt && ctx.unit >= 0) {
            for (auto* graphic : o->GetComponents<Graphic>()) {
                if (!graphic->enabled()) continue;
                units[static_cast<size_t>(ctx.unit)].graphics.push_back({graphic, screenRect, geometry.rotation, pivot, ctx.clip,
                                                                         ctx.clipped, ctx.group.alpha, ctx.group.blocksRaycasts,
                                                                         geometry.scale.y});
            }
        }
        auto children = o->children();
        for (auto& child : children) Visit(child.get(), ctx);
        viewports.resize(viewportMark);
    }
};
}  // namespace

bool DrawnGraphic::Contains(Vector2 p) const {
    if (clipped && !clip.Contains(p)) return false;
    // Turning the point back puts it in the rect's upright frame.
    return rect.Contains(rotation == 0 ? p : RectGeometry::Turn(p, pivot, -rotation));
}

Rect CanvasDrawList::Intersect(const Rect& a, const Rect& b) {
    float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    // Rects that merely touch count as apart: spans 0 to 10 and 10 to 15 give left = right = 10.
    // Returning zero size here avoids negative widths and heights.
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

std::vector<DrawnGraphic> CanvasDrawList::Collect(World& world, Vector2 screen) {
    Walk walk{screen, {}, {}};
    for (Scene* scene : {&world.activeScene(), &world.dontDestroyScene()}) {
        auto roots = scene->roots();
        for (auto& root : roots) walk.Visit(root.get(), Context{});
    }
    // The sort must be stable: equal orders keep the order of the walk, with the active scene
    // ahead of the dontDestroy scene.
    std::stable_sort(walk.units.begin(), walk.units.end(), [](const Unit& a, const Unit& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<DrawnGraphic> out;
    for (auto& unit : walk.units) out.insert(out.end(), unit.graphics.begin(), unit.graphics.end());
    return out;
}

}  // namespace engine

/*
 * Walks both scenes' object trees once, parents before children, carrying each rect's geometry
 * down so that no rect has to look its parents up again. At each rect the order is fixed: find its
 * geometry, fit its size to its content, let its group place the children, then visit those
 * children. Scroll views are gathered on the way and clamped only after both scenes are laid out.
 */
#include "engine/ui/LayoutSystem.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
template <class T> T* FirstEnabled(const GameObject* o) {
    for (auto* c : o->GetComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}

bool HasEnabledCanvas(const GameObject* o) { return FirstEnabled<Canvas>(o) != nullptr; }

struct Pass {
    Vector2 screen;
    std::vector<ScrollRect*> scrollViews;

    void Visit(GameObject* o, const RectGeometry* parent, bool inCanvas) {
        if (!o->activeSelf() || o->IsDestroyed()) return;
        RectTransform* rt = RectTransform::Of(o);
        RectGeometry geometry;
        bool placed = false;
        if (rt) {
            const Canvas* canvas = o->GetComponent<Canvas>();
            // A canvas inside another canvas is placed in its parent like any rect; only an
            // outermost one starts again from the screen.
            bool root = !parent || (canvas && !inCanvas);
            geometry = root ? RectTransform::RootGeometry(screen, canvas ? canvas->ScaleFactor(screen) : 1.0f, rt->pivot)
                            : rt->GeometryIn(*parent);
            placed = true;
            // A root's size comes from the screen, so a fitter has no say there. The root test
            // also guarantees that parent isn't null here.
            if (ContentSizeFitter* fitter = FirstEnabled<ContentSizeFitter>(o); fitter && !root) {
                Fit(*fitter, *rt, geometry, *parent);
                // Fitting changed sizeDelta, so the geometry is taken again before the group and
                // the children use it.
                geometry = rt->GeometryIn(*parent);
            }
            // Must run before the children are visited: it writes the fields their own geometry is
            // computed from.
            if (LayoutGroup* group = FirstEnabled<LayoutGroup>(o)) group->Arrange({geometry.local.width, geometry.local.height});
        }
        for (auto* scroll : o->GetComponents<ScrollRect>())
            if (scroll->enabled()) scrollViews.push_back(scroll);
        bool childrenInCanvas = inCanvas || HasEnabledCanvas(o);
        auto children = o->children();
        // An object without a RectTransform hands on the geometry it was given, so rects below it
        // are anchored to the nearest rect above.
        for (auto& child : children) Visit(child.get(), placed ? &geometry : parent, childrenInCanvas);
    }

    static void Fit(const ContentSizeFitter& fitter, RectTransform& rt, const RectGeometry& own, const RectGeometry& parent) {
        // Measured at the width the rect has before fitting.
        LayoutSizes sizes = LayoutSystem::SizesOf(&rt, own.local);
        Vector2 parentSize{parent.local.width, parent.local.height};
        auto apply = [&](ContentSizeFitter::FitMode mode, RectTransform::Axis axis, float min, float preferred) {
            if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
            rt.SetSizeWithAnchors(axis, mode == ContentSizeFitter::FitMode::MinSize ? min : preferred, parentSize);
        };
        apply(fitter.horizontalFit, RectTransform::Axis::Horizontal, sizes.min.x, sizes.preferred.x);
        // A wrapping text's height depends on the width just fitted, so the height is asked at it.
        if (fitter.horizontalFit != ContentSizeFitter::FitMode::Unconstrained &&
            fitter.verticalFit != ContentSizeFitter::FitMode::Unconstrained)
            sizes = LayoutSystem::SizesOf(&rt, rt.GeometryIn(parent).local);
        apply(fitter.verticalFit, RectTransform::Axis::Vertical, sizes.min.y, sizes.preferred.y);
    }
};
}  // namespace

LayoutSizes LayoutSystem::SizesOf(const RectTransform* rt, const Rect& local) {
    LayoutSizes s;
    const GameObject* o = rt->gameObject();
    if (!o) return s;
    // The first match wins: a group hides an Image or Text on the same object, while an Image
    // without a sprite lets the Text be measured.
    if (const LayoutGroup* group = FirstEnabled<LayoutGroup>(o)) {
        s = group->Measure({local.width, local.height});
    } else if (const Image* image = FirstEnabled<Image>(o); image && image->sprite()) {
        s.preferred = {static_cast<float>(image->sprite()->width), static_cast<float>(image->sprite()->height)};
    } else if (const Text* text = FirstEnabled<Text>(o)) {
        s.preferred = text->PreferredSize(local.width);
    }
    if (const LayoutElement* element = FirstEnabled<LayoutElement>(o)) s = element->Override(s);
    // Runs after the override, so a minWidth of 80 lifts a preferred width of 50 to 80.
    s.preferred = {std::max(s.preferred.x, s.min.x), std::max(s.preferred.y, s.min.y)};
    return s;
}

void LayoutSystem::Run(World& world, Vector2 screenSize) {
    Pass pass{screenSize, {}};
    for (Scene* scene : {&world.activeScene(), &world.dontDestroyScene()}) {
        auto roots = scene->roots();
        for (auto& root : roots) pass.Visit(root.get(), nullptr, false);
    }
    for (ScrollRect* scroll : pass.scrollViews)
        if (scroll->isActiveAndEnabled()) scroll->ClampContent(screenSize);
}

}  // namespace engine

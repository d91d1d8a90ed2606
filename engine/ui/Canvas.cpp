/*
 * Finds the canvas that heads a nested tree, derives the pixel scale from it and reads the
 * template fields. The ancestors are walked on each call, so enabling or disabling a canvas higher
 * up takes effect at once.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/CanvasScaler.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    const GameObject* o = gameObject();
    for (const GameObject* p = o ? o->parentObject() : nullptr; p; p = p->parentObject())
        for (auto* c : p->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    const GameObject* o = gameObject();
    // Climbs to the very top, overwriting `root` on the way, so the highest enabled canvas wins. A
    // disabled one is skipped but does not end the climb.
    for (const GameObject* p = o ? o->parentObject() : nullptr; p; p = p->parentObject())
        for (auto* c : p->GetComponents<Canvas>())
            if (c->enabled()) root = c;
    return root;
}

float Canvas::ScaleFactor(Vector2 screen) const {
    const Canvas* root = rootCanvas();
    // Only the root's scaler counts; one on a nested canvas is ignored.
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFactor(screen) : 1.0f;
}

void Canvas::Load(const JsonReader& r) {
    r.Read("sortingOrder", sortingOrder);
    r.Read("overrideSorting", overrideSorting);
    std::string mode = "ScreenSpaceOverlay";
    r.Read("renderMode", mode);
    if (mode != "ScreenSpaceOverlay") r.Fail("renderMode", "only ScreenSpaceOverlay canvases are supported");
}

}  // namespace engine

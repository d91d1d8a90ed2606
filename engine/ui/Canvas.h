// A screen-space overlay canvas: the root of a UI tree, drawn over the world. Root canvases fill the
// screen and are drawn in sortingOrder (ties in tree order); a nested canvas is part of its parent
// canvas unless overrideSorting, in which case it sorts among the root canvases by its own order.
// A disabled Canvas shows nothing of its subtree.
// Template fields: "sortingOrder", "overrideSorting", "renderMode" ("ScreenSpaceOverlay" only).
#pragma once
#include "engine/core/Object.h"

namespace engine {

class Canvas : public ComponentOf<Canvas> {
public:
    static constexpr const char* kTypeName = "Canvas";

    int sortingOrder = 0;
    bool overrideSorting = false;

    // True when no enabled Canvas sits above this one.
    bool isRootCanvas() const;
    // The root canvas this canvas belongs to (itself when it is a root).
    Canvas* rootCanvas() const;
    // True when this canvas is drawn as its own sorting unit.
    bool SortsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
    // Pixels per canvas unit on a screen of this size: the CanvasScaler's factor, else 1.
    float ScaleFactor(Vector2 screenSize) const;

    void Load(const JsonReader& reader) override;
};

}  // namespace engine

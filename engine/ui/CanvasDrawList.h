// The graphics of every canvas as they are shown this frame, in paint order: canvases sorted by
// sortingOrder (ties in tree order), each canvas's graphics in tree order. The draw commands and
// the pointer's hit test both read this one list, so what is hit is what is seen.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class Graphic;

struct DrawnGraphic {
    Graphic* graphic = nullptr;
    Rect rect;              // screen pixels, before the turn
    float rotation = 0;     // degrees counter-clockwise on screen, around `pivot`
    Vector2 pivot;          // screen pixels
    Rect clip;              // the scroll viewports above it, intersected
    bool clipped = false;
    float alpha = 1;        // canvas groups' alpha
    bool blocksRaycasts = true;
    float scale = 1;        // pixels per canvas unit (vertical), for font sizes
    // True when `p` lies on the graphic as it is turned, and inside its clip (the clip is upright:
    // a turned scroll view clips to the screen box of its viewport).
    bool Contains(Vector2 p) const;
};

class CanvasDrawList {
public:
    // Reads the current layout (run LayoutSystem first) for a screen of `screenSize`.
    static std::vector<DrawnGraphic> Collect(World& world, Vector2 screenSize);
    // The overlap of two rects (empty, at a's corner, when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace engine

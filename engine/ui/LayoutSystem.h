// The layout pass, run before the canvases are drawn and before the pointer is hit-tested: top
// down through every active object tree, each ContentSizeFitter sizes its rect, then each layout
// group places its children; last, every scroll view clamps its content.
#pragma once
#include "engine/core/Math.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class World;
class RectTransform;

class LayoutSystem {
public:
    // Lays out `world` for a screen of `screenSize` pixels.
    static void Run(World& world, Vector2 screenSize);
    // What `rect` (whose local rect is `local`) asks of a layout: its layout group's measure, else
    // an Image's sprite size as preferred, else a Text's measured size (wrapped at the local width)
    // as preferred, else nothing; a LayoutElement overrides what it sets.
    static LayoutSizes SizesOf(const RectTransform* rect, const Rect& local);
};

}  // namespace engine

// What a canvas asks the renderer to draw: a flat list of screen-space commands in paint order
// (first drawn first). Built by the UI module from the widget tree every frame; consumed by the
// SDL backend. Coordinates are screen pixels, origin top-left, y down.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Sprite;

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextRun {
    std::string text;  // UTF-8, tags already removed
    Color color;
};

struct UIDrawCommand {
    enum class Kind { Image, Text } kind = Kind::Image;
    Rect rect;             // screen rectangle
    Color color;           // tint (Image) or default text colour; alpha includes canvas groups
    std::shared_ptr<Sprite> sprite;  // Image: null draws a solid rectangle
    Rect source{0, 0, 1, 1};         // Image: the part of the sprite drawn, 0..1, origin top-left
    float fillAmount = 1;  // Image: 0..1 of the fill method shown
    FillMethod fillMethod = FillMethod::Horizontal;
    bool filled = false;   // Image: fillAmount applies
    std::vector<TextRun> runs;  // Text: coloured runs
    int fontSize = 14;          // Text: pixels, already scaled by the canvas scaler
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool wrap = true;       // Text: lines break to the rect's width
    bool truncate = false;  // Text: lines below the rect are dropped
    Rect clip;             // drawing is clipped to this rectangle (scroll views)
    bool clipped = false;
    // The command is drawn turned by `rotation` degrees (counter-clockwise on screen) around
    // `pivot` (screen pixels): `rect` and everything placed in it are the upright layout.
    float rotation = 0;
    Vector2 pivot;
};

}  // namespace engine

namespace engine {
class World;
// Lays out every active canvas of the world for a screen of `screenSize` pixels and appends its
// draw commands, canvases in sorting order, each canvas's widgets in tree order. The text of a
// focused InputField comes with its selection highlights (solid images) before it and the caret
// bar (a solid image) after it.
void BuildUIDrawCommands(World& world, Vector2 screenSize, std::vector<UIDrawCommand>& out);
}  // namespace engine

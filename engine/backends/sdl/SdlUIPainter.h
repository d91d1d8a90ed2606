// Paints the canvases' draw commands (engine/ui/UIDraw.h) with an SDL renderer: images as tinted,
// optionally textured quads cropped by their fill amount, texts as glyphs placed by TextLayout.
//
// Fill: Horizontal keeps the left part, Vertical the bottom part, Radial360 a sector that starts
// at the bottom centre and grows clockwise. Text: the coloured runs are laid out as one text by
// TextLayout (engine/ui/TextLayout.h), the same layout headless runs measure; the clip rect, when
// set, bounds everything. An input field's selection highlights and caret bar arrive as solid
// images placed on that layout, so they need nothing of their own here.
// Rotation: a turned command's vertices turn around its pivot; a turned text is laid out upright
// and each glyph's quad turns with it, so the letters follow the rect (the clip stays upright).
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/ui/UIDraw.h"

namespace engine {

class SdlTextureCache;
class SdlGlyphCache;

class SdlUIPainter {
public:
    SdlUIPainter(SDL_Renderer* renderer, SdlTextureCache& textures, SdlGlyphCache* glyphs)
        : renderer_(renderer), textures_(textures), glyphs_(glyphs) {}
    void Draw(const UIDrawCommand& command);
    // The visible part of a filled image in 0..1 rect coordinates (y down), as a fan around its
    // first vertex; empty when nothing shows.
    static std::vector<Vector2> FillShape(FillMethod method, float amount);
    // Draw calls made since the last reset.
    int drawCalls() const { return drawCalls_; }
    void ResetDrawCalls() { drawCalls_ = 0; }

private:
    void DrawImage(const UIDrawCommand& command);
    void DrawText(const UIDrawCommand& command);
    void DrawTurnedGlyph(SDL_Texture* texture, const SDL_FRect& dst, SDL_Color color, const UIDrawCommand& command);

    SDL_Renderer* renderer_;
    SdlTextureCache& textures_;
    SdlGlyphCache* glyphs_;  // null when SDL_ttf is unavailable
    int drawCalls_ = 0;
};

}  // namespace engine

// Text and symbol glyphs from the project font (SDL_ttf), turned into white coverage layers that
// painters tint and place by their inked box, so symbols centre on badges by what is visible.
#pragma once
#include <string>

#include "tools/generate/Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace generate {

class Glyphs {
public:
    // Opens `fontFile`; throws std::runtime_error when SDL_ttf cannot open it.
    explicit Glyphs(const std::string& fontFile);
    ~Glyphs();
    Glyphs(const Glyphs&) = delete;
    Glyphs& operator=(const Glyphs&) = delete;

    // `text` (UTF-8) in white, cropped to its inked pixels and scaled by point size so that the ink
    // is `inkHeight` pixels tall. Throws when the font lacks one of its characters.
    Canvas Render(const std::string& text, float inkHeight);
    // Draws `text` centred on `centre` in `color`, over a soft dark shadow so it reads on any badge.
    void DrawCentred(Canvas& canvas, const std::string& text, Vec2 centre, float inkHeight, Color color,
                     float shadowAlpha = 0.45f);

private:
    Canvas RenderAtSize(const std::string& text, int pointSize);

    TTF_Font* font_ = nullptr;
    std::string file_;
};

}  // namespace generate

/*
 * Renders text from a font file into canvases cropped to the visible ink. DrawCentred calls
 * Render, which calls RenderAtSize once to measure and again for the wanted height unless the
 * first size already fits. They share one open font whose point size is changeable state, so
 * RenderAtSize sets it on each call. Missing glyphs and library errors end in an exception.
 */
#include "tools/generate/Glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace generate {
namespace {

// Code points of a UTF-8 string, to ask the font about each one before rendering tofu boxes.
std::vector<std::uint32_t> CodePoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        // The mask strips the length marker from the lead byte, then each following byte adds 6
        // bits. For the bytes C3 A9: 0xC3 & 0x1F = 3, and (3 << 6) | 0x29 = 0xE9.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace

Glyphs::Glyphs(const std::string& fontFile) : file_(fontFile) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    font_ = TTF_OpenFont(fontFile.c_str(), 64);
    if (!font_) throw std::runtime_error("cannot open font " + fontFile + ": " + TTF_GetError());
}

// Closes the font but leaves SDL_ttf running. Fonts have to be closed before TTF_Quit, which main
// calls once Run has returned and this object is gone.
Glyphs::~Glyphs() {
    if (font_) TTF_CloseFont(font_);
}

Canvas Glyphs::RenderAtSize(const std::string& text, int pointSize) {
    for (std::uint32_t cp : CodePoints(text)) {
        if (!TTF_GlyphIsProvided32(font_, cp)) {
            char hex[16];
            SDL_snprintf(hex, sizeof hex, "U+%04X", cp);
            throw std::runtime_error("font " + file_ + " has no glyph " + hex + " (in \"" + text + "\")");
        }
    }
    if (TTF_SetFontSize(font_, pointSize) != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rendered(
        TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
    if (!rendered) throw std::runtime_error("cannot render \"" + text + "\": " + TTF_GetError());
    // RGBA32 fixes the byte order on any platform, so alpha is byte 3 of each pixel in the loop
    // below.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) throw std::runtime_error(std::string("cannot convert glyph surface: ") + SDL_GetError());

    // Only the coverage matters: the layer is white and painters tint it.
    Canvas full(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            float alpha = row[x * 4 + 3] / 255.0f;
            if (alpha > 0) full.Plot(x, y, kWhite, alpha);
        }
    }
    // Cropping makes the canvas height the height of the ink itself, which Render relies on.
    // Rejecting empty ink also keeps the height it divides by above zero.
    Box ink = full.InkBounds();
    if (ink.Empty()) throw std::runtime_error("glyph \"" + text + "\" renders no pixels");
    Canvas cropped(static_cast<int>(ink.Width()), static_cast<int>(ink.Height()));
    cropped.Draw(full, -static_cast<int>(ink.x0), -static_cast<int>(ink.y0));
    return cropped;
}

Canvas Glyphs::Render(const std::string& text, float inkHeight) {
    // Ink height is nearly proportional to point size: measure once, then render at the right size.
    const int probe = 64;
    Canvas measured = RenderAtSize(text, probe);
    // If 64 points give 48 pixels of ink and 30 are wanted, the size is 64 * 30 / 48 = 40 points.
    int size = std::max(4, static_cast<int>(std::lround(probe * inkHeight / measured.Height())));
    return size == probe ? measured : RenderAtSize(text, size);
}

void Glyphs::DrawCentred(Canvas& canvas, const std::string& text, Vec2 centre, float inkHeight, Color color,
                         float shadowAlpha) {
    Canvas glyph = Render(text, inkHeight);
    int x = static_cast<int>(std::lround(centre.x - glyph.Width() / 2.0f));
    int y = static_cast<int>(std::lround(centre.y - glyph.Height() / 2.0f));
    // An ink height of 48 drops the shadow by 2 pixels; small text still gets 1, or the glyph
    // would hide it.
    int drop = std::max(1, static_cast<int>(std::lround(inkHeight / 24)));
    if (shadowAlpha > 0) canvas.Draw(glyph, x + drop, y + drop, WithAlpha(Hex(0x101018), shadowAlpha));
    canvas.Draw(glyph, x, y, color);
}

}  // namespace generate

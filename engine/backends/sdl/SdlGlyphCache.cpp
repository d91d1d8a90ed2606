#include "engine/backends/sdl/SdlGlyphCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

SdlGlyphCache::~SdlGlyphCache() {
    for (auto& [key, glyph] : glyphs_)
        if (glyph.texture) SDL_DestroyTexture(glyph.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* SdlGlyphCache::Font(int pixels, bool bold) {
    pixels = std::clamp(pixels, 1, 512);
    auto key = Key(pixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixels);
    if (!font && !reportedFailure_) {
        reportedFailure_ = true;
        Log::Error("cannot open font '" + fontPath_ + "': " + TTF_GetError() + "; texts are not drawn");
    }
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_[key] = font;
    return font;
}

const SdlGlyphCache::Glyph* SdlGlyphCache::GetGlyph(int pixels, bool bold, char32_t codepoint) {
    pixels = std::clamp(pixels, 1, 512);
    auto key = Key(pixels, bold, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    TTF_Font* font = Font(pixels, bold);
    if (!font) return nullptr;
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) glyph.advance = advance;
    // SDL_ttf draws a lone glyph with its left overhang (negative minX) pushed inside the surface.
    glyph.offsetX = std::min(minX, 0);
    if (maxX > minX) {
        SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
        if (surface) {
            glyph.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            glyph.width = surface->w;
            glyph.height = surface->h;
            SDL_FreeSurface(surface);
            if (glyph.texture) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
        }
    }
    return &(glyphs_[key] = glyph);
}

int SdlGlyphCache::Kerning(int pixels, bool bold, char32_t previous, char32_t codepoint) {
    TTF_Font* font = Font(std::clamp(pixels, 1, 512), bold);
    if (!font || !previous) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint);
}

int SdlGlyphCache::LineSkip(int pixels, bool bold) {
    TTF_Font* font = Font(std::clamp(pixels, 1, 512), bold);
    return font ? TTF_FontLineSkip(font) : pixels;
}

}  // namespace engine

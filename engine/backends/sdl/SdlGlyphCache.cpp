/*
 * Renders single glyphs to textures on first request and keeps them until the cache is destroyed,
 * so repeated text costs a lookup. The textures belong to the renderer passed in, which must
 * therefore outlive the cache.
 */
#include "engine/backends/sdl/SdlGlyphCache.h"

#include <algorithm>

#include "engine/ui/FontMetrics.h"

namespace engine {

SdlGlyphCache::SdlGlyphCache(SDL_Renderer* renderer, const std::string& fontPath)
    : renderer_(renderer), metrics_(FontMetrics::ForPath(fontPath)) {}

SdlGlyphCache::~SdlGlyphCache() {
    for (auto& [key, glyph] : glyphs_)
        if (glyph.texture) SDL_DestroyTexture(glyph.texture);
}

const SdlGlyphCache::Glyph* SdlGlyphCache::GetGlyph(int pixels, bool bold, char32_t codepoint) {
    // Clamping comes before the key is built, so sizes that clamp to the same value share one
    // entry.
    pixels = FontMetrics::ClampSize(pixels);
    auto key = Key(pixels, bold, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    TTF_Font* font = metrics_.Font(pixels, bold);
    if (!font) return nullptr;
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
    // SDL_ttf draws a lone glyph with its left overhang (negative minX) pushed inside the surface.
    glyph.offsetX = std::min(minX, 0);
    // A glyph with no ink width, such as a space, gets no texture but is still cached, as is one
    // that fails to render.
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

}  // namespace engine

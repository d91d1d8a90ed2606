// Glyphs as white textures, rendered once through SDL_ttf and tinted when drawn. The fonts are the
// shared FontMetrics' of the font file, so what is drawn is what the layout measured.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class FontMetrics;

class SdlGlyphCache {
public:
    struct Glyph {
        SDL_Texture* texture = nullptr;  // null for blanks (space)
        int width = 0, height = 0;       // texture size
        int offsetX = 0;                 // texture left edge relative to the pen
    };

    // TTF_Init must have succeeded; `fontPath` is the TrueType file used for every size.
    SdlGlyphCache(SDL_Renderer* renderer, const std::string& fontPath);
    ~SdlGlyphCache();
    SdlGlyphCache(const SdlGlyphCache&) = delete;
    SdlGlyphCache& operator=(const SdlGlyphCache&) = delete;

    FontMetrics& metrics() { return metrics_; }
    // Null when the font cannot be opened (FontMetrics logs it).
    const Glyph* GetGlyph(int pixels, bool bold, char32_t codepoint);
    size_t glyphCount() const { return glyphs_.size(); }

private:
    static std::uint64_t Key(int pixels, bool bold, char32_t codepoint) {
        return (static_cast<std::uint64_t>(pixels) << 33) | (static_cast<std::uint64_t>(bold) << 32) | codepoint;
    }
    SDL_Renderer* renderer_;
    FontMetrics& metrics_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace engine

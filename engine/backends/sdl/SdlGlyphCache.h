// Fonts by pixel size and their glyphs as white textures, rendered once through SDL_ttf and tinted
// when drawn. Every text of a size shares the size's glyphs.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace engine {

class SdlGlyphCache {
public:
    struct Glyph {
        SDL_Texture* texture = nullptr;  // null for blanks (space)
        int width = 0, height = 0;       // texture size
        int advance = 0;                 // pen movement
        int offsetX = 0;                 // texture left edge relative to the pen
    };

    // TTF_Init must have succeeded; `fontPath` is the TrueType file used for every size.
    SdlGlyphCache(SDL_Renderer* renderer, std::string fontPath) : renderer_(renderer), fontPath_(std::move(fontPath)) {}
    ~SdlGlyphCache();
    SdlGlyphCache(const SdlGlyphCache&) = delete;
    SdlGlyphCache& operator=(const SdlGlyphCache&) = delete;

    // The font at `pixels`, or nullptr when it cannot be opened (logged once).
    TTF_Font* Font(int pixels, bool bold);
    const Glyph* GetGlyph(int pixels, bool bold, char32_t codepoint);
    int Kerning(int pixels, bool bold, char32_t previous, char32_t codepoint);
    int LineSkip(int pixels, bool bold);
    size_t glyphCount() const { return glyphs_.size(); }

private:
    static std::uint64_t Key(int pixels, bool bold, char32_t codepoint = 0) {
        return (static_cast<std::uint64_t>(pixels) << 33) | (static_cast<std::uint64_t>(bold) << 32) | codepoint;
    }
    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::map<std::uint64_t, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    bool reportedFailure_ = false;
};

}  // namespace engine

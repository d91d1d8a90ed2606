/*
 * Measures text through SDL_ttf, or by fixed proportions of the pixel size when no font opens.
 * Width walks the decoded codepoints and adds up kerning and advance; both rely on Font, which
 * opens one handle per size and weight and keeps it until the destructor. Sizes are clamped before
 * they form a key, so 0 and 1 share an entry.
 */
#include "engine/ui/FontMetrics.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Utf8Decoder.h"

namespace engine {

namespace {
int Scaled(int pixels, float factor) { return static_cast<int>(std::lround(static_cast<float>(pixels) * factor)); }
}  // namespace

// TTF_Init counts its calls, so these metrics and the SDL renderer each hold the library open.
FontMetrics::FontMetrics(std::string fontPath) : path_(std::move(fontPath)), ttf_(TTF_Init() == 0) {}

FontMetrics::~FontMetrics() {
    // Fonts must be closed before TTF_Quit; sizes that failed to open are stored as null and
    // skipped.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttf_) TTF_Quit();
}

FontMetrics& FontMetrics::ForPath(const std::string& fontPath) {
    // Keyed by the exact string, so two spellings of one path get separate metrics.
    static std::map<std::string, std::unique_ptr<FontMetrics>> shared;
    auto& slot = shared[fontPath];
    if (!slot) slot = std::make_unique<FontMetrics>(fontPath);
    return *slot;
}

FontMetrics& FontMetrics::Default() { return ForPath(LANEFALL_DEFAULT_FONT); }

int FontMetrics::ClampSize(int pixels) { return std::clamp(pixels, 1, 512); }

TTF_Font* FontMetrics::Font(int pixels, bool bold) {
    pixels = ClampSize(pixels);
    auto key = Key(pixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = ttf_ ? TTF_OpenFont(path_.c_str(), pixels) : nullptr;
    if (!font && !reportedFailure_) {
        reportedFailure_ = true;
        Log::Error("cannot open font '" + path_ + "': " + TTF_GetError() +
                   "; text is measured by a fixed-advance approximation and not drawn");
    }
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // A null is stored as well, so a size that failed is not opened again for each glyph.
    fonts_[key] = font;
    return font;
}

FontMetrics::Line FontMetrics::LineOf(int pixels, bool bold) {
    pixels = ClampSize(pixels);
    if (TTF_Font* font = Font(pixels, bold)) return {TTF_FontLineSkip(font), TTF_FontAscent(font), TTF_FontDescent(font)};
    int height = Scaled(pixels, kFallbackLineHeight), ascent = Scaled(pixels, kFallbackAscent);
    // At 14 pixels the height is 17 (16.8 rounded) and the ascent 13 (13.3 rounded), giving a
    // descent of -4.
    return {height, ascent, ascent - height};
}

int FontMetrics::Advance(int pixels, bool bold, char32_t codepoint) {
    pixels = ClampSize(pixels);
    // Line breaks and other controls take no room, whatever the font maps them to.
    if (codepoint < 0x20) return 0;
    auto key = Key(pixels, bold, codepoint);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    int advance = Scaled(pixels, kFallbackAdvance);
    if (TTF_Font* font = Font(pixels, bold)) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        // A glyph that cannot be measured takes no room; the fixed-advance estimate applies only
        // when there is no font.
        if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) advance = 0;
    }
    return advances_[key] = advance;
}

int FontMetrics::Kerning(int pixels, bool bold, char32_t previous, char32_t codepoint) {
    if (!previous || previous < 0x20 || codepoint < 0x20) return 0;
    TTF_Font* font = Font(pixels, bold);
    return font ? TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint) : 0;
}

int FontMetrics::Width(std::string_view text, int pixels, bool bold) {
    int width = 0;
    char32_t previous = 0;
    for (char32_t cp : Utf8Decoder::Decode(text)) {
        // A newline adds nothing, so text with several lines measures as all of them end to end.
        width += Kerning(pixels, bold, previous, cp) + Advance(pixels, bold, cp);
        previous = cp;
    }
    return width;
}

}  // namespace engine

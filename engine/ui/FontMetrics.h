// Glyph sizes of one TrueType font, read through SDL_ttf with only TTF_Init: no window, no
// renderer, so headless runs measure text exactly as the screen draws it. Fonts and advances are
// cached per (pixel size, bold). Main thread only.
//
// When SDL_ttf or the font cannot be opened, the failure is logged once and every size falls back
// to a fixed-advance approximation (see kFallback*): layouts stay sensible, if not exact.
#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class FontMetrics {
public:
    // Pixels for the font's pixel size `p`: a glyph advances p * kFallbackAdvance, a line
    // p * kFallbackLineHeight, the ascent is p * kFallbackAscent.
    static constexpr float kFallbackAdvance = 0.6f;
    static constexpr float kFallbackLineHeight = 1.2f;
    static constexpr float kFallbackAscent = 0.95f;

    struct Line {
        int height = 0;   // from one baseline to the next
        int ascent = 0;   // above the baseline
        int descent = 0;  // below the baseline, negative as SDL_ttf gives it
    };

    explicit FontMetrics(std::string fontPath);
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    // The shared metrics of the font at `fontPath`, opened on first use and kept to the end of the run.
    static FontMetrics& ForPath(const std::string& fontPath);
    // The shared metrics of LANEFALL_DEFAULT_FONT, the font every Text uses.
    static FontMetrics& Default();

    const std::string& path() const { return path_; }
    // False when the font could not be opened and the approximation answers.
    bool exact() { return Font(14, false) != nullptr; }

    Line LineOf(int pixels, bool bold);
    int Advance(int pixels, bool bold, char32_t codepoint);
    // The pen adjustment between two neighbours, 0 without a previous glyph.
    int Kerning(int pixels, bool bold, char32_t previous, char32_t codepoint);
    // Advances of the UTF-8 `text` with kerning between neighbours.
    int Width(std::string_view text, int pixels, bool bold);
    // The opened font, nullptr when it cannot be opened. Owned by these metrics.
    TTF_Font* Font(int pixels, bool bold);

    static int ClampSize(int pixels);

private:
    static std::uint64_t Key(int pixels, bool bold, char32_t codepoint = 0) {
        return (static_cast<std::uint64_t>(pixels) << 33) | (static_cast<std::uint64_t>(bold) << 32) | codepoint;
    }
    std::string path_;
    bool ttf_ = false;
    bool reportedFailure_ = false;
    std::map<std::uint64_t, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, int> advances_;
};

}  // namespace engine

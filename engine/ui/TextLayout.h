// Where the glyphs of a text go in its rect, in the rect's units (y down), measured by FontMetrics:
// the one layout both the headless measurements and every painter use.
//
// "\n" ends a line. With wrap on and a positive rect width, a line that would leave the rect breaks
// after the last space that fits (the spaces at the break are dropped); a word wider than the line
// breaks between characters. Spaces never break a line themselves, so trailing ones may overhang.
// The block of lines is placed by the alignment and may overflow the rect, unless truncate drops
// the lines whose bottom falls below it.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIDraw.h"

namespace engine {

class FontMetrics;

struct TextLayoutSettings {
    int fontSize = 14;  // pixels
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = false;
};

class TextLayout {
public:
    struct Line {
        std::size_t begin = 0, end = 0;  // code points [begin, end) of the text
        float x = 0, y = 0;              // top-left of the line
        float width = 0;
    };

    // Lays out the code points `text` in `rect`.
    TextLayout(std::vector<char32_t> text, FontMetrics& metrics, const TextLayoutSettings& settings, const Rect& rect);

    const std::vector<char32_t>& text() const { return text_; }
    const std::vector<Line>& lines() const { return lines_; }
    // The pen position of code point i, on its line's y; only the indices inside lines are set.
    float penX(std::size_t i) const { return pen_[i]; }
    int lineHeight() const { return lineHeight_; }
    // The widest line and the height of every line.
    Vector2 size() const;

    // What the text asks for: the width of its longest unwrapped line, and the height it takes
    // when wrapped at `width` (unwrapped when `width` is not positive or wrap is off).
    static Vector2 PreferredSize(const std::vector<char32_t>& text, FontMetrics& metrics, const TextLayoutSettings& settings,
                                 float width);

private:
    void Break(std::size_t from, std::size_t to, float limit);
    float Measure(std::size_t from, std::size_t to) const;
    void Place(const Rect& rect, TextAnchor alignment, bool truncate);

    std::vector<char32_t> text_;
    std::vector<int> advance_;
    std::vector<int> kerning_;  // with the previous code point
    std::vector<float> pen_;
    std::vector<Line> lines_;
    int lineHeight_ = 0;
};

}  // namespace engine

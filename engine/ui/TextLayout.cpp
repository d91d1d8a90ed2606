/*
 * Measures code points, splits them into lines and gives each glyph a pen position. The
 * constructor fills advance_ and kerning_ first because Break and Measure read them, runs Break on
 * each stretch between newlines, and calls Place last, when the number of lines is known.
 * PreferredSize builds temporary layouts through the same constructor, so asked-for and drawn
 * sizes follow the same rules.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/FontMetrics.h"

namespace engine {

// text_ is declared before the other vectors, so it is already filled when they take their size
// from it.
TextLayout::TextLayout(std::vector<char32_t> text, FontMetrics& metrics, const TextLayoutSettings& s, const Rect& rect)
    : text_(std::move(text)), advance_(text_.size()), kerning_(text_.size()), pen_(text_.size()) {
    const int size = FontMetrics::ClampSize(s.fontSize);
    lineHeight_ = metrics.LineOf(size, s.bold).height;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        advance_[i] = metrics.Advance(size, s.bold, text_[i]);
        kerning_[i] = i > 0 ? metrics.Kerning(size, s.bold, text_[i - 1], text_[i]) : 0;
    }
    // A limit of 0 means no wrapping, which is also what a rect of zero width gets.
    const float limit = s.wrap ? rect.width : 0;
    std::size_t from = 0;
    // Runs one past the last code point to flush the final stretch: "a\n" gives the lines [0, 1)
    // and [2, 2), and an empty text gives one empty line.
    for (std::size_t i = 0; i <= text_.size(); ++i) {
        if (i < text_.size() && text_[i] != U'\n') continue;
        Break(from, i, limit);
        from = i + 1;
    }
    Place(rect, s.alignment, s.truncate);
}

// Kerning pairs a code point with the one before it, so a line's first glyph drops its own.
float TextLayout::Measure(std::size_t from, std::size_t to) const {
    int width = 0;
    for (std::size_t i = from; i < to; ++i) width += advance_[i] + (i > from ? kerning_[i] : 0);
    return static_cast<float>(width);
}

// Splits one newline-free stretch. With advances of 10, no kerning and a limit of 30, "ab cd"
// stops at "c" (40 > 30); the break goes after the space, giving [0, 2), and the next line starts
// at 3.
void TextLayout::Break(std::size_t from, std::size_t to, float limit) {
    while (true) {
        // `end`: the first code point that does not fit, at least one past `from` so every line takes something.
        std::size_t end = from;
        float width = 0;
        while (end < to) {
            float next = width + static_cast<float>(advance_[end] + (end > from ? kerning_[end] : 0));
            if (limit > 0 && end > from && text_[end] != U' ' && next > limit) break;
            width = next;
            ++end;
        }
        if (end == to) {
            lines_.push_back({from, to});
            return;
        }
        // Break after the last space that fits, unless only spaces precede it: then by characters.
        std::size_t space = end;
        while (space > from && text_[space - 1] != U' ') --space;
        std::size_t lineEnd = space;
        while (lineEnd > from && text_[lineEnd - 1] == U' ') --lineEnd;
        // With no usable space the line is cut at `end`, which is past `from`, so the loop
        // advances. Leading spaces stay on such a line.
        if (space == from || lineEnd == from) {
            lines_.push_back({from, end});
            from = end;
            continue;
        }
        lines_.push_back({from, lineEnd});
        from = space;
    }
}

void TextLayout::Place(const Rect& rect, TextAnchor alignment, bool truncate) {
    if (truncate && rect.height > 0 && lineHeight_ > 0) {
        // The cast rounds down, so a partly visible line is dropped: height 50 at line height 20
        // keeps 2. A rect lower than one line leaves none. This comes before blockHeight so that
        // alignment counts only the lines kept.
        auto fit = static_cast<std::size_t>(rect.height / static_cast<float>(lineHeight_));
        if (lines_.size() > fit) lines_.resize(fit);
    }
    const float blockHeight = static_cast<float>(lineHeight_) * static_cast<float>(lines_.size());
    // TextAnchor lists three columns per row, so MiddleRight (5) gives column 2, row 1.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float top = row == 0 ? rect.y : row == 1 ? rect.y + (rect.height - blockHeight) * 0.5f : rect.y + rect.height - blockHeight;
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        Line& line = lines_[n];
        line.width = Measure(line.begin, line.end);
        line.x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - line.width) * 0.5f : rect.x + rect.width - line.width;
        line.y = top + static_cast<float>(lineHeight_) * static_cast<float>(n);
        float pen = line.x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // Kerning is added before the pen is stored and skipped for the first glyph, as in
            // Measure, so the pen ends at x + width.
            if (i > line.begin) pen += static_cast<float>(kerning_[i]);
            pen_[i] = pen;
            pen += static_cast<float>(advance_[i]);
        }
    }
}

Vector2 TextLayout::size() const {
    float width = 0;
    for (auto& line : lines_) width = std::max(width, line.width);
    return {width, static_cast<float>(lineHeight_) * static_cast<float>(lines_.size())};
}

Vector2 TextLayout::PreferredSize(const std::vector<char32_t>& text, FontMetrics& metrics, const TextLayoutSettings& settings,
                                  float width) {
    TextLayoutSettings unwrapped = settings;
    unwrapped.wrap = false;
    unwrapped.truncate = false;
    // An empty rect is enough, as size() depends on line widths and count, not on placement.
    float preferredWidth = TextLayout(text, metrics, unwrapped, {}).size().x;
    if (!settings.wrap || width <= 0) return {preferredWidth, TextLayout(text, metrics, unwrapped, {}).size().y};
    TextLayoutSettings wrapped = settings;
    wrapped.truncate = false;
    return {preferredWidth, TextLayout(text, metrics, wrapped, {0, 0, width, 0}).size().y};
}

}  // namespace engine

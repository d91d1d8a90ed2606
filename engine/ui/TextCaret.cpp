/*
 * Turns character positions into caret bars and highlight rectangles, and points back into
 * positions, from the lines and pen positions a TextLayout already holds. CaretRect picks a line
 * with LineOf and a place on it with XOf; SelectionRects and PositionAt measure through XOf too,
 * so drawing and hit testing agree. Nothing is stored here: a result holds only for the layout
 * passed in.
 */
#include "engine/ui/TextCaret.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::size_t TextCaret::LineOf(const TextLayout& layout, std::size_t position) {
    const auto& lines = layout.lines();
    std::size_t n = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].begin <= position) n = i;
    return n;
}

float TextCaret::XOf(const TextLayout& layout, const TextLayout::Line& line, std::size_t position) {
    // Pen positions are set only inside lines, and line.end can be one past the text, so the end
    // boundary comes from x + width instead.
    if (position >= line.begin && position < line.end) return layout.penX(position);
    return position < line.begin ? line.x : line.x + line.width;
}

Rect TextCaret::CaretRect(const TextLayout& layout, std::size_t position, float width) {
    const float height = static_cast<float>(layout.lineHeight());
    if (layout.lines().empty()) return {0, 0, width, height};
    const TextLayout::Line& line = layout.lines()[LineOf(layout, position)];
    return {XOf(layout, line, position), line.y, width, height};
}

std::vector<Rect> TextCaret::SelectionRects(const TextLayout& layout, std::size_t from, std::size_t to) {
    std::vector<Rect> out;
    const float height = static_cast<float>(layout.lineHeight());
    for (const TextLayout::Line& line : layout.lines()) {
        std::size_t begin = std::max(from, line.begin), end = std::min(to, line.end);
        // Skips lines outside the selection, and empty lines, which get no highlight.
        if (begin >= end) continue;
        float left = XOf(layout, line, begin), right = XOf(layout, line, end);
        out.push_back({left, line.y, right - left, height});
    }
    return out;
}

std::size_t TextCaret::PositionAt(const TextLayout& layout, Vector2 point) {
    const auto& lines = layout.lines();
    if (lines.empty()) return 0;
    const float height = static_cast<float>(std::max(1, layout.lineHeight()));
    float row = std::floor((point.y - lines.front().y) / height);
    // Clamped while still a float, since a negative row cannot be converted to an unsigned index.
    std::size_t n = static_cast<std::size_t>(std::clamp(row, 0.0f, static_cast<float>(lines.size() - 1)));
    const TextLayout::Line& line = lines[n];
    std::size_t best = line.begin;
    float bestDistance = std::fabs(point.x - XOf(layout, line, line.begin));
    for (std::size_t i = line.begin + 1; i <= line.end; ++i) {
        float distance = std::fabs(point.x - XOf(layout, line, i));
        // Ties go to the later boundary: the exact middle of a glyph is its right half.
        if (distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace engine

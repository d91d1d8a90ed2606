// Caret and selection geometry over a TextLayout: where the caret bar goes for a character
// position, which rectangles highlight a selection, and which position a point is nearest. The
// painter and the pointer both go through here, so a click lands where the caret is drawn.
//
// A position is a character boundary (0 before the first code point, size after the last). It
// sits on the last line that starts at or before it; a position inside the spaces dropped at a
// wrap stays at the end of the line before.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class TextCaret {
public:
    // The index of the line `position` is on (0 when there are no lines).
    static std::size_t LineOf(const TextLayout& layout, std::size_t position);
    // The pen x of `position` on `line`: before its code point, or past the line's last.
    static float XOf(const TextLayout& layout, const TextLayout::Line& line, std::size_t position);
    // A bar `width` wide from the top to the bottom of the position's line.
    static Rect CaretRect(const TextLayout& layout, std::size_t position, float width);
    // One rectangle per line the characters [from, to) cover, top line first.
    static std::vector<Rect> SelectionRects(const TextLayout& layout, std::size_t from, std::size_t to);
    // The character boundary nearest `point`: on the line under it (the first or last one when
    // above or below the text), before a glyph when left of its middle, after it otherwise.
    static std::size_t PositionAt(const TextLayout& layout, Vector2 point);
};

}  // namespace engine

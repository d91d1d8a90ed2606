/*
 * Turns a string into coloured runs, measures it and emits a single draw command. Both drawing and
 * measuring start from runs(), so recognised colour tags take up no space in the layout.
 * LayoutSettings supplies the settings for measuring and for drawing, and Layout and
 * AppendDrawCommands both take their size from FittedFontSize, which keeps the two in step.
 * PreferredSize instead uses the authored font size at scale 1.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/EnumField.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8Decoder.h"

namespace engine {

std::vector<TextRun> Text::runs() const {
    if (richText) return RichText::Parse(text_, color);
    // An empty string gives no runs at all, just as RichText::Parse does, so AppendDrawCommands
    // can test for both cases in one place.
    if (text_.empty()) return {};
    return {{text_, color}};
}

std::string Text::visibleText() const {
    std::string out;
    for (auto& run : runs()) out += run.text;
    return out;
}

namespace {
int PixelSize(int fontSize, float scale) {
    // Rounds to the nearest whole pixel and never goes below 1: size 14 at scale 1.5 gives 21,
    // while size 1 at scale 0.3 would round to 0 and becomes 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
}
}  // namespace

TextLayoutSettings Text::LayoutSettings(float scale, int size) const {
    TextLayoutSettings s;
    s.fontSize = PixelSize(size, scale);
    s.bold = bold();
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    return s;
}

// Tries sizes downwards from fontSize and returns the first whose layout fits the rect. With
// fontSize 20 and a minimum of 10 it tests 20 down to 11, then returns 10 without testing it, so
// text at the minimum may still not fit. Each test is a full layout, so a wide gap between the two
// sizes costs more.
int Text::FittedFontSize(const Rect& rect, float scale) const {
    if (!resizeTextForBestFit || fontSize <= resizeTextMinSize) return fontSize;
    // Decoded once here because the text is the same for every size tried.
    const auto text = Utf8Decoder::Decode(visibleText());
    // A pixel of slack: the rect's edges are rounded when drawn.
    const float width = rect.width + 1, height = rect.height + 1;
    for (int size = fontSize; size > resizeTextMinSize; --size) {
        const Vector2 laidOut = TextLayout(text, FontMetrics::Default(), LayoutSettings(scale, size), rect).size();
        // The size returned is unscaled; callers pass it through LayoutSettings, which applies the
        // scale.
        if (laidOut.x <= width && laidOut.y <= height) return size;
    }
    return resizeTextMinSize;
}

TextLayout Text::Layout(const Rect& rect, float scale) const {
    return TextLayout(Utf8Decoder::Decode(visibleText()), FontMetrics::Default(), LayoutSettings(scale, FittedFontSize(rect, scale)), rect);
}

Vector2 Text::PreferredSize(float width) const {
    // Scale 1 keeps the result in unscaled units, and best fit is left out because there is no
    // rect to fit into.
    return TextLayout::PreferredSize(Utf8Decoder::Decode(visibleText()), FontMetrics::Default(), LayoutSettings(1, fontSize), width);
}

void Text::AppendDrawCommands(const Rect& rect, float scale, float groupAlpha, std::vector<UIDrawCommand>& out) const {
    std::vector<TextRun> shown = runs();
    // Text that is empty, or made up of colour tags alone, adds no command.
    if (shown.empty()) return;
    // Tag colours replace the text colour; the tint and the canvas-group fade apply to every run.
    Color t = tint();
    for (auto& run : shown) {
        Color c = run.color;
        // Channels are multiplied: a run with alpha 1, a tint alpha of 0.5 and a group alpha of
        // 0.5 ends up at 0.25.
        run.color = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * groupAlpha};
    }
    UIDrawCommand cmd;
    cmd.kind = UIDrawCommand::Kind::Text;
    cmd.rect = rect;
    cmd.color = DrawColor(groupAlpha);
    cmd.runs = std::move(shown);
    TextLayoutSettings settings = LayoutSettings(scale, FittedFontSize(rect, scale));
    // This is the size in pixels, after both best fit and scaling.
    cmd.fontSize = settings.fontSize;
    cmd.alignment = alignment;
    cmd.bold = settings.bold;
    cmd.wrap = settings.wrap;
    cmd.truncate = settings.truncate;
    out.push_back(std::move(cmd));
}

void Text::Load(const JsonReader& r) {
    LoadGraphicFields(r);
    r.Read("text", text_);
    r.Read("fontSize", fontSize);
    // PixelSize would otherwise quietly turn a zero or negative size into one pixel.
    if (fontSize <= 0) r.Fail("fontSize", "must be positive");
    ReadEnum(r, "alignment", alignment, kTextAnchorNames);
    static constexpr EnumName<FontStyle> kStyles[] = {{"Normal", FontStyle::Normal},
                                                      {"Bold", FontStyle::Bold},
                                                      {"Italic", FontStyle::Italic},
                                                      {"BoldAndItalic", FontStyle::BoldAndItalic}};
    ReadEnum(r, "fontStyle", fontStyle, kStyles);
    r.Read("richText", richText);
    r.Read("translatable", translatable);
    r.Read("resizeTextForBestFit", resizeTextForBestFit);
    r.Read("resizeTextMinSize", resizeTextMinSize);
    static constexpr EnumName<HorizontalWrapMode> kHorizontal[] = {{"Wrap", HorizontalWrapMode::Wrap},
                                                                    {"Overflow", HorizontalWrapMode::Overflow}};
    static constexpr EnumName<VerticalWrapMode> kVertical[] = {{"Truncate", VerticalWrapMode::Truncate},
                                                                {"Overflow", VerticalWrapMode::Overflow}};
    ReadEnum(r, "horizontalOverflow", horizontalOverflow, kHorizontal);
    ReadEnum(r, "verticalOverflow", verticalOverflow, kVertical);
}

}  // namespace engine

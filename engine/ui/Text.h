// A label: UTF-8 text with <color> rich-text tags (RichText), drawn by the backend's font in its
// rect at fontSize (canvas units, scaled to pixels with the canvas), placed by its alignment.
// Template fields: "text", "fontSize", "color", "raycastTarget", "alignment" (TextAnchor names),
// "fontStyle" (Normal | Bold | Italic | BoldAndItalic; italic is drawn upright), "richText",
// "horizontalOverflow" (Wrap: lines break to the rect's width | Overflow: only at "\n"),
// "verticalOverflow" (Overflow: lines may leave the rect | Truncate: lines below it are dropped),
// "translatable" (false for a text that shows data, such as a name: translators leave it alone),
// "resizeTextForBestFit" with "resizeTextMinSize" (a text too big for its rect is drawn smaller,
// down to that size, until it fits: the same box holds a longer translation).
// Lines and sizes come from TextLayout over the default font's FontMetrics, headless or not.
// The default colour is a dark grey (0.196), as labels usually sit on light buttons.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public ComponentOf<Text, Graphic> {
public:
    static constexpr const char* kTypeName = "Text";
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    bool translatable = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;

    // The raw text, tags included.
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    bool bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
    // The coloured runs as drawn (before tint and canvas-group alpha).
    std::vector<TextRun> runs() const;
    // The text as read on screen: tags removed when richText is on.
    std::string visibleText() const;
    // The font size (before `scale`) the text is drawn at in `rect` (pixels, at `scale`): fontSize, or with best fit the
    // largest size down to resizeTextMinSize at which it fits.
    int FittedFontSize(const Rect& rect, float scale = 1) const;
    // How the visible text lies in `rect` at FittedFontSize * `scale` pixels (rect in the same pixels).
    TextLayout Layout(const Rect& rect, float scale = 1) const;
    // The unwrapped width and the height when wrapped at `width`, in canvas units (layout groups,
    // content size fitters).
    Vector2 PreferredSize(float width) const;

    void AppendDrawCommands(const Rect& rect, float scale, float groupAlpha, std::vector<UIDrawCommand>& out) const override;
    void Load(const JsonReader& reader) override;

private:
    TextLayoutSettings LayoutSettings(float scale, int size) const;
    std::string text_;
};

}  // namespace engine

#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/EnumField.h"
#include "engine/ui/RichText.h"

namespace engine {

std::vector<TextRun> Text::runs() const {
    if (richText) return RichText::Parse(text_, color);
    if (text_.empty()) return {};
    return {{text_, color}};
}

std::string Text::visibleText() const {
    std::string out;
    for (auto& run : runs()) out += run.text;
    return out;
}

void Text::AppendDrawCommands(const Rect& rect, float scale, float groupAlpha, std::vector<UIDrawCommand>& out) const {
    std::vector<TextRun> shown = runs();
    if (shown.empty()) return;
    // Tag colours replace the text colour; the tint and the canvas-group fade apply to every run.
    Color t = tint();
    for (auto& run : shown) {
        Color c = run.color;
        run.color = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * groupAlpha};
    }
    UIDrawCommand cmd;
    cmd.kind = UIDrawCommand::Kind::Text;
    cmd.rect = rect;
    cmd.color = DrawColor(groupAlpha);
    cmd.runs = std::move(shown);
    cmd.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    cmd.alignment = alignment;
    cmd.bold = bold();
    out.push_back(std::move(cmd));
}

void Text::Load(const JsonReader& r) {
    LoadGraphicFields(r);
    r.Read("text", text_);
    r.Read("fontSize", fontSize);
    if (fontSize <= 0) r.Fail("fontSize", "must be positive");
    ReadEnum(r, "alignment", alignment, kTextAnchorNames);
    static constexpr EnumName<FontStyle> kStyles[] = {{"Normal", FontStyle::Normal},
                                                      {"Bold", FontStyle::Bold},
                                                      {"Italic", FontStyle::Italic},
                                                      {"BoldAndItalic", FontStyle::BoldAndItalic}};
    ReadEnum(r, "fontStyle", fontStyle, kStyles);
    r.Read("richText", richText);
}

}  // namespace engine

/*
 * Splits a string with colour tags into runs of one colour in a single left-to-right scan. The
 * scan keeps a stack of open colours and the start of the literal text not yet emitted; each
 * recognised tag first flushes that text in the colour in force before it, then changes the stack.
 * Strip reuses the same scan, so it removes exactly what Parse takes for a tag.
 */
#include "engine/ui/RichText.h"

namespace engine {

namespace {
void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) runs.back().text += text;
    else runs.push_back({std::string(text), color});
}

// Reads "<color=VALUE>" at `at`; on success sets the colour and the index just past the tag.
bool OpeningTag(const std::string& s, size_t at, Color& color, size_t& end) {
    static constexpr std::string_view kOpen = "<color=";
    if (s.compare(at, kOpen.size(), kOpen) != 0) return false;
    size_t close = s.find('>', at + kOpen.size());
    if (close == std::string::npos) return false;
    std::string value = s.substr(at + kOpen.size(), close - at - kOpen.size());
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!Color::Parse(value.c_str(), color)) return false;
    end = close + 1;
    return true;
}
}  // namespace

std::vector<TextRun> RichText::Parse(const std::string& s, Color baseColor) {
    static constexpr std::string_view kClose = "</color>";
    std::vector<TextRun> runs;
    std::vector<Color> open;
    size_t literalFrom = 0;
    size_t i = 0;
    auto current = [&] { return open.empty() ? baseColor : open.back(); };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        Color color;
        size_t end = 0;
        if (OpeningTag(s, i, color, end)) {
            Append(runs, std::string_view(s).substr(literalFrom, i - literalFrom), current());
            open.push_back(color);
            // Scanning and pending text both restart after the tag: in "a<color=red>b" the tag
            // starts at 1, "a" is flushed and both indices become 12.
            i = literalFrom = end;
        } else if (!open.empty() && s.compare(i, kClose.size(), kClose) == 0) {
            Append(runs, std::string_view(s).substr(literalFrom, i - literalFrom), current());
            open.pop_back();
            i = literalFrom = i + kClose.size();
        } else {
            // An unrecognised "<" stays in the pending text, since literalFrom does not move.
            ++i;
        }
    }
    Append(runs, std::string_view(s).substr(literalFrom), current());
    return runs;
}

std::string RichText::Strip(const std::string& text) {
    std::string out;
    for (auto& run : Parse(text, Color::White())) out += run.text;
    return out;
}

}  // namespace engine

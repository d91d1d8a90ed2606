/*
 * Cuts CSV text into numbered lines of fields and turns a cell's text into the JSON values it may
 * stand for, which CSVMap tries in order on the record's member. SplitLines makes a FieldReader
 * for each field; both work on the same position and line counter, the reader stopping on the
 * comma or line feed and SplitLines stepping over it. Damaged quoting is logged and reading goes
 * on. The two Read functions fetch the whole text through the current world, so one must exist
 * first.
 */
#include "game/Tools/CSVMap.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace Quillmoor::Lanefall::Helpers::csv {

namespace {

void Report(const std::string& source, std::size_t line, const std::string& what) {
    engine::Log::Error("CSV line " + std::to_string(line) + " of " + source + ": " + what);
}

// The last field of a line was cut at its LF; a CRLF file leaves the CR on it.
void DropLineEndCr(std::string& field) {
    if (!field.empty() && field.back() == '\r') field.pop_back();
}

bool IsLineEnd(std::string_view data, std::size_t pos) { return pos >= data.size() || data[pos] == '\n'; }

// The whole text must be used up: "12a" is no number. "7" stays an integer; "1.5" stops the
// integer parse at the dot and becomes a double, as does an integer too large for 64 bits.
std::optional<JsonNode> Number(std::string_view text) {
    std::int64_t whole = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (error == std::errc() && end == text.data() + text.size()) return JsonNode(whole);
    double real = 0;
    auto [realEnd, realError] = std::from_chars(text.data(), text.data() + text.size(), real);
    if (realError == std::errc() && realEnd == text.data() + text.size()) return JsonNode(real);
    return std::nullopt;
}

std::optional<JsonNode> Boolean(std::string_view text) {
    std::string folded = detail::FoldCase(text);
    if (folded == "true") return JsonNode(true);
    if (folded == "false") return JsonNode(false);
    return std::nullopt;
}

// Gives at least one part and keeps empty ones: "a||b" at '|' gives "a", "" and "b", and an empty
// text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// One field starting at `pos` (its leading spaces already skipped); leaves `pos` on the comma or
// line feed that ends it, or at the end of the data.
class FieldReader {
public:
    // Holds references to the caller's position, counter and source name, so it must not outlive
    // them.
    FieldReader(std::string_view data, std::size_t& pos, std::size_t& lineNumber, const std::string& source)
        : data_(data), pos_(pos), lineNumber_(lineNumber), source_(source) {}

    // Only a quote in first place opens a quoted field; a later one is plain text.
    std::string Read() { return pos_ < data_.size() && data_[pos_] == '"' ? Quoted() : Plain(); }

private:
    std::string Plain() {
        std::size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && data_[pos_] != '\n') ++pos_;
        std::string field(data_.substr(start, pos_ - start));
        if (IsLineEnd(data_, pos_)) DropLineEndCr(field);
        return field;
    }

    std::string Quoted() {
        const std::size_t openLine = lineNumber_;
        const std::size_t start = ++pos_;
        std::string field;
        while (pos_ < data_.size()) {
            char c = data_[pos_];
            if (c == '"') {
                if (pos_ + 1 < data_.size() && data_[pos_ + 1] == '"') {
                    field += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return field + AfterClosingQuote();
            }
            // The file's line ends are CRLF inside quoted texts too; the text keeps a plain line feed.
            if (c == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') ++pos_;
            // Tests the data again instead of c, since the position may just have moved from the
            // CR to its LF.
            if (data_[pos_] == '\n') ++lineNumber_;
            field += data_[pos_++];
        }
        // An unclosed quote would swallow the rest of the table: only its own line is lost instead.
        Report(source_, openLine, "a quoted field is not closed; it is read to the end of its line");
        std::size_t end = data_.find('\n', start);
        if (end == std::string_view::npos) end = data_.size();
        field.assign(data_.substr(start, end - start));
        DropLineEndCr(field);
        pos_ = end;
        // The loop has counted line feeds past this point; without the reset the lines read next
        // would carry wrong numbers.
        lineNumber_ = openLine;
        return field;
    }

    std::string AfterClosingQuote() {
        std::size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && data_[pos_] != '\n') ++pos_;
        std::string rest(data_.substr(start, pos_ - start));
        // Without this, the CR of a CRLF line would be reported as stray text.
        if (IsLineEnd(data_, pos_)) DropLineEndCr(rest);
        if (rest.find_first_not_of(' ') == std::string::npos) return "";
        Report(source_, lineNumber_, "text after the closing quote of a field: \"" + rest + "\"");
        // Kept with its spaces: "a" b gives the field a b.
        return rest;
    }

    std::string_view data_;
    std::size_t& pos_;
    std::size_t& lineNumber_;
    const std::string& source_;
};

}  // namespace

std::vector<Line> SplitLines(std::string_view data, const std::string& source) {
    std::vector<Line> lines;
    // Spreadsheet programs start a UTF-8 file with a byte order mark, which would join the first
    // column's name.
    std::size_t pos = data.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    std::size_t lineNumber = 1;
    while (pos < data.size()) {
        Line line;
        // Taken before the fields are read, because a quoted line break moves lineNumber on.
        line.number = lineNumber;
        // A comma calls for another field, even at the end of the data: "a," gives "a" and an
        // empty one.
        while (true) {
            while (pos < data.size() && data[pos] == ' ') ++pos;
            line.fields.push_back(FieldReader(data, pos, lineNumber, source).Read());
            if (pos < data.size() && data[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < data.size()) {
                ++pos;
                ++lineNumber;
            }
            break;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// A name of blanks alone gives an empty text; a tab is not trimmed.
std::string TrimHeaderName(std::string_view name) {
    const char* blank = "\n\r ";
    std::size_t first = name.find_first_not_of(blank);
    if (first == std::string_view::npos) return "";
    std::size_t last = name.find_last_not_of(blank);
    return std::string(name.substr(first, last - first + 1));
}

std::vector<JsonNode> CellCandidates(const std::string& text) {
    // The literal text comes first, so a text member gets "007" unchanged, while a member that
    // refuses text goes on to the number 7.
    std::vector<JsonNode> candidates{JsonNode(text)};
    if (auto number = Number(text)) candidates.push_back(*number);
    if (auto boolean = Boolean(text)) candidates.push_back(*boolean);
    std::vector<std::string> parts = Split(text, ':');
    // One part that is no number, as in "1::3", leaves the position out.
    if (parts.size() == 3) {
        auto x = Number(parts[0]), y = Number(parts[1]), z = Number(parts[2]);
        if (x && y && z) candidates.push_back(JsonNode{{"x", *x}, {"y", *y}, {"z", *z}});
    }
    JsonNode list = JsonNode::array();
    for (std::string& part : Split(text, '|')) list.push_back(std::move(part));
    candidates.push_back(std::move(list));
    return candidates;
}

std::optional<std::string> ReadResource(const std::string& path) {
    auto asset = engine::World::Current().resources().Load<engine::TextAsset>(path);
    if (!asset) return std::nullopt;
    return asset->text;
}

std::optional<std::string> ReadPersistentFile(const std::string& fileName) {
    std::filesystem::path file = engine::World::Current().Subsystem<engine::Application>().persistentDataPath() / fileName;
    // Binary mode leaves line ends as stored. A file that cannot be opened gives none, an empty
    // one an empty text.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ShortName(const std::string& fullName) {
    std::size_t at = fullName.rfind("::");
    // The 2 steps over the colons; a name without them is returned whole.
    return at == std::string::npos ? fullName : fullName.substr(at + 2);
}

}  // namespace Quillmoor::Lanefall::Helpers::csv

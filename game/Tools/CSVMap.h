// Comma-separated tables into records. The first line names the columns; every further line is one
// record, its fields matched to the record's field list (the one its JSON uses) by column name.
//
// What the reader accepts: fields separated by commas; a field in double quotes may hold commas,
// line breaks and doubled quotes (read as one quote); line ends are LF or CRLF; a leading byte order
// mark is skipped. Leading spaces of a field are dropped, header names are trimmed at both ends. An
// empty field leaves the member at its default; a line with no text is a record of defaults; the
// line end of the last line starts no further record.
//
// Cell text becomes a member by its type: texts as they are, numbers and booleans parsed, a
// position ("x:y:z") from three numbers, a list of texts split at '|'. A column the record does not
// have, a line that does not parse cleanly and a value that does not fit its member are logged as
// errors; the rest of the table is still read.
#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Core/TypeName.h"
#include "game/Model/Json/JsonFields.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall::Helpers {

namespace csv {
struct Line {
    std::size_t number = 0;  // 1-based number of the text line the record starts on
    std::vector<std::string> fields;
};
// Splits the text into lines of fields, logging each line that does not parse cleanly.
std::vector<Line> SplitLines(std::string_view data, const std::string& source);
std::string TrimHeaderName(std::string_view name);
// The JSON values a cell's text may stand for, most literal first: the member's reader takes the
// first one that fits its type.
std::vector<JsonNode> CellCandidates(const std::string& text);
// The text resource at `path` (through the engine's resource roots), or none.
std::optional<std::string> ReadResource(const std::string& path);
// The file `fileName` in the persistent data folder, or none.
std::optional<std::string> ReadPersistentFile(const std::string& fileName);
// "Quillmoor::Lanefall::LocalizationModel" -> "LocalizationModel".
std::string ShortName(const std::string& fullName);
}  // namespace csv

template <JsonRecord T> class CSVMap {
public:
    using Field = typename JsonFields<T>::Field;

    CSVMap() : _classTemplate(csv::ShortName(FullTypeName<T>())) {
        for (const Field& field : T::Fields().fields()) _columnMap.emplace(field.name, &field);
    }

    std::vector<T> loadCsvFromString(std::string_view data) const { return Parse(data, "the " + _classTemplate + " table"); }

    // The text resource `fileName` parsed as a table; none when there is no such resource.
    std::optional<std::vector<T>> loadCsvFromFile(const std::string& fileName) const {
        auto text = csv::ReadResource(fileName);
        if (!text) return std::nullopt;
        return Parse(*text, fileName);
    }

    // The file `fileName` of the persistent data folder parsed as a table; none when it is missing.
    std::optional<std::vector<T>> loadCsvFromPersistentPathFile(const std::string& fileName) const {
        auto text = csv::ReadPersistentFile(fileName);
        if (!text) return std::nullopt;
        return Parse(*text, fileName);
    }

private:
    std::vector<T> Parse(std::string_view data, const std::string& source) const {
        std::vector<csv::Line> lines = csv::SplitLines(data, source);
        std::vector<T> records;
        if (lines.empty()) return records;
        std::vector<std::string> names;
        std::vector<const Field*> columns;
        for (const std::string& raw : lines.front().fields) {
            names.push_back(csv::TrimHeaderName(raw));
            auto found = _columnMap.find(names.back());
            if (found == _columnMap.end())
                engine::Log::Error("CSV Field Not Found In ClassTemplate: " + names.back() + "  length: " +
                                   std::to_string(names.back().size()) + "  in " + _classTemplate);
            columns.push_back(found == _columnMap.end() ? nullptr : found->second);
        }
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const csv::Line& line = lines[i];
            if (line.fields.size() > columns.size())
                engine::Log::Error("CSV line " + std::to_string(line.number) + " of " + source + ": " +
                                   std::to_string(line.fields.size()) + " fields, but the header names " +
                                   std::to_string(columns.size()) + "; the extra fields are ignored");
            T record{};
            for (std::size_t c = 0; c < line.fields.size() && c < columns.size(); ++c)
                if (columns[c] && !line.fields[c].empty()) Convert(*columns[c], line.fields[c], record, names[c], line.number, source);
            records.push_back(std::move(record));
        }
        return records;
    }

    static void Convert(const Field& field, const std::string& text, T& record, const std::string& column, std::size_t lineNumber,
                        const std::string& source) {
        for (const JsonNode& candidate : csv::CellCandidates(text)) {
            try {
                field.read(candidate, record, column);
                return;
            } catch (const JsonFieldError&) {
                // Not this reading of the text; the next candidate may fit.
            }
        }
        engine::Log::Error("CSV line " + std::to_string(lineNumber) + " of " + source + ": the value \"" + text + "\" of column " +
                           column + " does not fit its field; the default is kept");
    }

    std::map<std::string, const Field*> _columnMap;
    std::string _classTemplate;
};

}  // namespace Quillmoor::Lanefall::Helpers

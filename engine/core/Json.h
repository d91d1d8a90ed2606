// JSON for data files: nlohmann::json underneath, plus a reader that checks field types and reports
// a failure as "<file>: <path.to.field>: <problem>".
#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::json;

// A data file (template, scene, settings) failed to load. what() names the file and the field.
class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& field, const std::string& problem)
        : std::runtime_error(file + ": " + (field.empty() ? "" : field + ": ") + problem), file_(file), field_(field) {}
    const std::string& File() const { return file_; }
    const std::string& Field() const { return field_; }

private:
    std::string file_, field_;
};

// Reads one JSON object with known field names. Every getter leaves `out` untouched when the key
// is absent and throws DataError when it is present with the wrong type.
class JsonReader {
public:
    JsonReader(const Json& object, std::string file, std::string path);

    const Json& Raw() const { return object_; }
    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    bool Has(const char* key) const {
        MarkUsed(key);
        return object_.contains(key);
    }

    void Read(const char* key, bool& out) const;
    void Read(const char* key, int& out) const;
    void Read(const char* key, float& out) const;
    void Read(const char* key, std::string& out) const;
    void Read(const char* key, Vector2& out) const;     // [x, y]
    void Read(const char* key, Vector3& out) const;     // [x, y, z]
    void Read(const char* key, Color& out) const;       // "#RRGGBB[AA]", a name, or [r, g, b(, a)] in 0..1
    void Read(const char* key, std::vector<std::string>& out) const;
    // A nested object; throws when present and not an object.
    JsonReader Child(const char* key) const;
    // Throws DataError for `key` with `problem`.
    [[noreturn]] void Fail(const char* key, const std::string& problem) const;
    std::string FieldPath(const char* key) const;
    // Throws DataError naming the first key that no getter (or Has) asked for: a misspelt field
    // fails the load instead of being ignored.
    void CheckAllUsed() const;
    void MarkUsed(const char* key) const { used_->insert(key); }

private:
    const Json& object_;
    std::string file_, path_;
    std::shared_ptr<std::set<std::string>> used_ = std::make_shared<std::set<std::string>>();
};

}  // namespace engine

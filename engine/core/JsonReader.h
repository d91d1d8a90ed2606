// The checked reader of data files' JSON objects: each getter verifies the field's type and a failure
// reads "<file>: <path.to.field>: <problem>". Declares engine::Json over nlohmann's forward
// declarations only; code that builds or walks Json values includes "engine/core/Json.h".
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DataError.h"
#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::json;

// Reads one JSON object with known field names. Every getter leaves `out` untouched when the key
// is absent and throws DataError when it is present with the wrong type.
class JsonReader {
public:
    JsonReader(const Json& object, std::string file, std::string path);

    const Json& Raw() const { return object_; }
    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    bool Has(const char* key) const;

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

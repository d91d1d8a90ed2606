/*
 * Reads typed fields out of one JSON object and turns every mismatch into a DataError that names
 * the file and the dotted path. Each getter first records its key as used, then looks it up,
 * returns early if it is absent, checks the type and only then converts. CheckAllUsed compares
 * those records with the keys present, so it belongs after the last read.
 */
#include "engine/core/JsonReader.h"

#include <nlohmann/json.hpp>

namespace engine {

// Keeps a reference to `object`, not a copy, so the JSON must outlive the reader. An empty path
// stands for the root of the file.
JsonReader::JsonReader(const Json& object, std::string file, std::string path)
    : object_(object), file_(std::move(file)), path_(std::move(path)) {
    // Checked once here, so the lookups in the other methods can rely on having an object.
    if (!object_.is_object()) throw DataError(file_, path_, "expected an object");
}

bool JsonReader::Has(const char* key) const {
    // Marked even when the key is absent or its value is never read, so asking for a field is
    // enough to make it known.
    MarkUsed(key);
    return object_.contains(key);
}

// With path "rect" and key "x" this gives "rect.x"; at the root it is just "x".
std::string JsonReader::FieldPath(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

void JsonReader::Fail(const char* key, const std::string& problem) const {
    throw DataError(file_, FieldPath(key), problem);
}

void JsonReader::Read(const char* key, bool& out) const {
    MarkUsed(key);
    auto it = object_.find(key);
    if (it == object_.end()) return;
    if (!it->is_boolean()) Fail(key, "expected a boolean");
    out = it->get<bool>();
}

void JsonReader::Read(const char* key, int& out) const {
    MarkUsed(key);
    auto it = object_.find(key);
    if (it == object_.end()) return;
    // A number written as 3.0 is stored as floating point and is refused, even though its value is
    // whole.
    if (!it->is_number_integer()) Fail(key, "expected an integer");
    out = it->get<int>();
}

void JsonReader::Read(const char* key, float& out) const {
    MarkUsed(key);
    auto it = object_.find(key);
    if (it == object_.end()) return;
    // Accepts integers as well, so 1 and 1.0 both work.
    if (!it->is_number()) Fail(key, "expected a number");
    out = it->get<float>();
}

void JsonReader::Read(const char* key, std::string& out) const {
    MarkUsed(key);
    auto it = object_.find(key);
    if (it == object_.end()) return;
    if (!it->is_string()) Fail(key, "expected a string");
    out = it->get<std::string>();
}

static bool NumberArray(const Json& j, size_t minSize, size_t maxSize) {
    if (!j.is_array() || j.size() < minSize || j.size() > maxSize) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    return true;
}

void JsonReader::Read(const char* key, Vector2& out) const {
    MarkUsed(key);
    auto it = object_.find(key);
    if (it == object_.end()) return;
    if (!NumberArray(*it, 2, 2)) Fail(key, "expected [x, y]");
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void JsonReader::Read(const char* key, Vector3& out) const {
    MarkUsed(key);
    auto it = object_.find(key);
    if (it == object_.end()) return;
    if (!NumberArray(*it, 3, 3)) Fail(key, "expected [x, y, z]");
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void JsonReader::Read(const char* key, Color& out) const {
    MarkUsed(key);
    auto it = object_.find(key);
    if (it == object_.end()) return;
    if (it->is_string()) {
        if (!Color::Parse(it->get<std::string>().c_str(), out)) Fail(key, "unreadable colour");
        return;
    }
    // Three numbers leave alpha at 1, so [1, 0, 0] is opaque red.
    if (!NumberArray(*it, 3, 4)) Fail(key, "expected a colour");
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
           it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
}

void JsonReader::Read(const char* key, std::vector<std::string>& out) const {
    MarkUsed(key);
    auto it = object_.find(key);
    if (it == object_.end()) return;
    if (!it->is_array()) Fail(key, "expected an array of strings");
    // Collected separately, so a bad element throws before `out` has been changed.
    std::vector<std::string> values;
    for (auto& v : *it) {
        if (!v.is_string()) Fail(key, "expected an array of strings");
        values.push_back(v.get<std::string>());
    }
    out = std::move(values);
}

JsonReader JsonReader::Child(const char* key) const {
    MarkUsed(key);
    auto it = object_.find(key);
    // Unlike the Read overloads, a missing key is an error here; call Has first when the object is
    // optional.
    if (it == object_.end()) Fail(key, "missing");
    if (!it->is_object()) Fail(key, "expected an object");
    // The child starts its own record of used keys, so CheckAllUsed on this reader does not look
    // inside it and has to be called on the child too.
    return JsonReader(*it, file_, FieldPath(key));
}

void JsonReader::CheckAllUsed() const {
    for (auto& [key, value] : object_.items())
        if (!used_->count(key)) throw DataError(file_, FieldPath(key.c_str()), "unknown field");
}

}  // namespace engine

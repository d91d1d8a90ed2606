/*
 * Turns members of a JSON request object into checked C++ values. The typed readers go through
 * Required, which uses Find and refuses an absent member, and then test the JSON type before
 * converting. The reader keeps only a reference, also for nested objects, so the parsed document
 * must outlive it.
 */
#include "server/api/src/RequestReader.h"

#include <algorithm>
#include <limits>

#include "server/api/src/ApiError.h"

namespace Quillmoor::Lanefall::Api {

namespace {
// The sizes are compared first because std::equal reads as many characters from `b` as `a` has.
// The characters are taken as unsigned because std::tolower is undefined for negative values other
// than EOF.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
}  // namespace

RequestReader::RequestReader(const nlohmann::json& object, std::string_view what) : object_(object) {
    if (!object.is_object()) throw ApiError(std::string(what) + " must be an object");
}

const nlohmann::json* RequestReader::Find(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    // An exact match wins even when another spelling comes earlier in the object; without one, the
    // loop takes the first key that differs only in case.
    if (auto exact = object.find(name); exact != object.end()) return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualsIgnoringCase(it.key(), name)) return &it.value();
    return nullptr;
}

const nlohmann::json& RequestReader::Required(std::string_view name) const {
    const nlohmann::json* value = Find(object_, name);
    if (!value) throw ApiError("missing field " + std::string(name));
    return *value;
}

std::string RequestReader::FreeText(std::string_view name) const {
    const nlohmann::json& value = Required(name);
    // Null is accepted here but an absent member is not: Required has already thrown for that.
    if (value.is_null()) return {};
    if (!value.is_string()) throw ApiError("field " + std::string(name) + " must be a string");
    return value.get<std::string>();
}

std::string RequestReader::String(std::string_view name) const {
    std::string text = FreeText(name);
    if (HasControlCharacter(text)) throw ApiError("field " + std::string(name) + " has control characters");
    return text;
}

bool RequestReader::HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
        if (c == 0xC2 && i + 1 < text.size()) {
            // Both bytes are needed to decide: C2 85 is refused, while C2 A0, a no-break space,
            // passes.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

std::int32_t RequestReader::Int(std::string_view name) const {
    const nlohmann::json& value = Required(name);
    if (value.is_number_integer()) {
        // Unsigned values above the signed range arrive as number_unsigned; both are range-checked.
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            // The range is tested before the cast, which would otherwise change the value:
            // 2147483647 passes, 2147483648 falls through to the throw at the end. So does 2.0,
            // which is not an integer to the parser.
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return static_cast<std::int32_t>(v);
        } else {
            const auto v = value.get<std::int64_t>();
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(v);
        }
    }
    throw ApiError("field " + std::string(name) + " must be a 32-bit integer");
}

bool RequestReader::Bool(std::string_view name) const {
    const nlohmann::json& value = Required(name);
    if (!value.is_boolean()) throw ApiError("field " + std::string(name) + " must be true or false");
    return value.get<bool>();
}

RequestReader RequestReader::Object(std::string_view name) const {
    // A null member exists, so Required returns it, and the constructor then refuses it as not
    // being an object.
    return RequestReader(Required(name), "field " + std::string(name));
}

}  // namespace Quillmoor::Lanefall::Api

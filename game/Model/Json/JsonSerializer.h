// Records to and from JSON text through their field lists (JsonFields.h) and the member rules of
// JsonValue.h. Reading reports every problem (bad JSON, a wrong type at some field path) as a
// ParseResult error instead of throwing.
#pragma once
#include <string>
#include <string_view>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/Json/ParseResult.h"

namespace Quillmoor::Lanefall {

class JsonSerializer {
public:
    // Parses JSON text; the error names the problem and its byte offset.
    static ParseResult<JsonNode> Parse(std::string_view text);
    // Reads a T from JSON text. A record's document must be an object.
    template <class T> static ParseResult<T> Deserialize(std::string_view text);
    // Reads a T from a parsed node (a member of a larger answer, for example).
    template <class T> static ParseResult<T> FromNode(const JsonNode& node);
    // The JSON node of a value: records as objects with their exact field names, in list order.
    template <class T> static JsonNode ToNode(const T& value) { return JsonValue<T>::Write(value); }
    // JSON text of a value; compact, or indented by two spaces.
    template <class T> static std::string Serialize(const T& value, bool indented = false) {
        return Dump(ToNode(value), indented);
    }
    // Text of a node; invalid UTF-8 in strings is replaced rather than thrown on.
    static std::string Dump(const JsonNode& node, bool indented = false);
};

template <class T> ParseResult<T> JsonSerializer::FromNode(const JsonNode& node) {
    try {
        if constexpr (JsonRecord<T>) {
            if (!node.is_object()) return ParseResult<T>::Failure("expected an object, got " + JsonPath::Describe(node));
        }
        T value{};
        JsonValue<T>::Read(node, value, "");
        return ParseResult<T>::Success(std::move(value));
    } catch (const JsonFieldError& e) {
        return ParseResult<T>::Failure(e.what());
    } catch (const nlohmann::json::exception& e) {
        return ParseResult<T>::Failure(e.what());
    }
}

template <class T> ParseResult<T> JsonSerializer::Deserialize(std::string_view text) {
    auto node = Parse(text);
    if (!node) return ParseResult<T>::Failure(node.error);
    return FromNode<T>(*node);
}

}  // namespace Quillmoor::Lanefall

// How one member type is read from and written to JSON. JsonValue<T>::Read(node, out, path) throws
// JsonFieldError naming `path` when the node does not fit T; Write(value) returns the node.
// The rules, shared by every record:
//   integers     a JSON integer, or a number with no fraction (3.0), within the type's range
//   float/double any number within the type's range (a float does not become infinity)
//   bool         true or false
//   string       a string, or a number or boolean as its text; null reads as empty
//   enumeration  a member name in any letter case, or a listed numeric value; written as the name
//   list, map    an array / an object of values; null reads as empty
//   optional     null reads as empty and an empty one writes null
//   shared const a value shared between copies of a record; never null after reading
//   JSON         any node, kept as it is
// Records (types with a field list) are handled in JsonFields.h.
#pragma once
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Model/Json/JsonFieldError.h"
#include "game/Settings/EnumNames.h"

namespace Quillmoor::Lanefall {

// Documents keep their members in the order they were written, so records write in field order.
using JsonNode = nlohmann::ordered_json;

namespace JsonPath {
inline std::string Member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
inline std::string Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}
// "a string", "an array", "the number 3.5"... for error texts.
inline std::string Describe(const JsonNode& node) {
    switch (node.type()) {
        case JsonNode::value_t::null: return "null";
        case JsonNode::value_t::boolean: return node.get<bool>() ? "true" : "false";
        case JsonNode::value_t::string: return "a string";
        case JsonNode::value_t::array: return "an array";
        case JsonNode::value_t::object: return "an object";
        case JsonNode::value_t::binary: return "binary data";
        case JsonNode::value_t::discarded: return "nothing";
        default: return "the number " + node.dump();
    }
}
}  // namespace JsonPath

template <class T> struct JsonValue;

template <std::integral T> requires(!std::same_as<T, bool>) struct JsonValue<T> {
    static void Read(const JsonNode& node, T& out, const std::string& path) {
        using Limits = std::numeric_limits<T>;
        if (node.is_number_unsigned()) {
            auto v = node.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(Limits::max())) OutOfRange(node, path);
            out = static_cast<T>(v);
        } else if (node.is_number_integer()) {
            auto v = node.get<std::int64_t>();
            if (v < static_cast<std::int64_t>(Limits::min()) ||
                (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())))
                OutOfRange(node, path);
            out = static_cast<T>(v);
        } else if (node.is_number_float()) {
            double v = node.get<double>();
            if (!std::isfinite(v) || v != std::trunc(v)) throw JsonFieldError(path, "expected an integer, got " + JsonPath::Describe(node));
            if (v < static_cast<double>(Limits::min()) || v > static_cast<double>(Limits::max())) OutOfRange(node, path);
            out = static_cast<T>(v);
        } else {
            throw JsonFieldError(path, "expected an integer, got " + JsonPath::Describe(node));
        }
    }
    static JsonNode Write(T value) { return JsonNode(value); }

private:
    [[noreturn]] static void OutOfRange(const JsonNode& node, const std::string& path) {
        throw JsonFieldError(path, JsonPath::Describe(node) + " is out of range");
    }
};

template <std::floating_point T> struct JsonValue<T> {
    static void Read(const JsonNode& node, T& out, const std::string& path) {
        if (!node.is_number()) throw JsonFieldError(path, "expected a number, got " + JsonPath::Describe(node));
        const double v = node.get<double>();
        if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            throw JsonFieldError(path, JsonPath::Describe(node) + " is out of range");
        out = static_cast<T>(v);
    }
    // A float is written with its shortest text (0.1f as 0.1, not 0.100000001490116).
    static JsonNode Write(T value) {
        if constexpr (std::same_as<T, float>) {
            if (!std::isfinite(value)) return JsonNode(nullptr);
            char text[32];
            auto end = std::to_chars(text, text + sizeof text, value).ptr;
            return JsonNode(std::strtod(std::string(text, end).c_str(), nullptr));
        } else {
            return std::isfinite(value) ? JsonNode(static_cast<double>(value)) : JsonNode(nullptr);
        }
    }
};

template <> struct JsonValue<bool> {
    static void Read(const JsonNode& node, bool& out, const std::string& path) {
        if (!node.is_boolean()) throw JsonFieldError(path, "expected true or false, got " + JsonPath::Describe(node));
        out = node.get<bool>();
    }
    static JsonNode Write(bool value) { return JsonNode(value); }
};

template <> struct JsonValue<std::string> {
    static void Read(const JsonNode& node, std::string& out, const std::string& path) {
        if (node.is_string()) out = node.get<std::string>();
        else if (node.is_null()) out.clear();
        else if (node.is_number() || node.is_boolean()) out = node.dump();
        else throw JsonFieldError(path, "expected a string, got " + JsonPath::Describe(node));
    }
    static JsonNode Write(const std::string& value) { return JsonNode(value); }
};

template <Common::NamedEnum E> struct JsonValue<E> {
    static void Read(const JsonNode& node, E& out, const std::string& path) {
        std::optional<E> found;
        if (node.is_string()) {
            found = Common::EnumFromName<E>(node.get_ref<const std::string&>());
            if (!found) throw JsonFieldError(path, "\"" + node.get<std::string>() + "\" is not a " + TypeName());
        } else if (node.is_number()) {
            std::int64_t number = 0;
            JsonValue<std::int64_t>::Read(node, number, path);
            found = Common::EnumFromNumber<E>(number);
            if (!found) throw JsonFieldError(path, node.dump() + " is not a " + TypeName() + " value");
        } else {
            throw JsonFieldError(path, "expected a " + TypeName() + " name or number, got " + JsonPath::Describe(node));
        }
        out = *found;
    }
    static JsonNode Write(E value) { return JsonNode(Common::EnumName(value)); }

private:
    static std::string TypeName() { return std::string(Common::EnumNames<E>::kName); }
};

template <class T> struct JsonValue<std::vector<T>> {
    static void Read(const JsonNode& node, std::vector<T>& out, const std::string& path) {
        if (node.is_null()) return out.clear();
        if (!node.is_array()) throw JsonFieldError(path, "expected an array, got " + JsonPath::Describe(node));
        std::vector<T> items;
        items.reserve(node.size());
        for (std::size_t i = 0; i < node.size(); ++i) {
            T item{};
            JsonValue<T>::Read(node[i], item, JsonPath::Index(path, i));
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }
    static JsonNode Write(const std::vector<T>& value) {
        JsonNode array = JsonNode::array();
        for (const auto& item : value) array.push_back(JsonValue<T>::Write(item));
        return array;
    }
};

template <class T> struct JsonValue<std::map<std::string, T>> {
    static void Read(const JsonNode& node, std::map<std::string, T>& out, const std::string& path) {
        if (node.is_null()) return out.clear();
        if (!node.is_object()) throw JsonFieldError(path, "expected an object, got " + JsonPath::Describe(node));
        std::map<std::string, T> items;
        for (const auto& [key, item] : node.items()) JsonValue<T>::Read(item, items[key], JsonPath::Member(path, key));
        out = std::move(items);
    }
    static JsonNode Write(const std::map<std::string, T>& value) {
        JsonNode object = JsonNode::object();
        for (const auto& [key, item] : value) object[key] = JsonValue<T>::Write(item);
        return object;
    }
};

template <class T> struct JsonValue<std::optional<T>> {
    static void Read(const JsonNode& node, std::optional<T>& out, const std::string& path) {
        if (node.is_null()) return out.reset();
        T item{};
        JsonValue<T>::Read(node, item, path);
        out = std::move(item);
    }
    static JsonNode Write(const std::optional<T>& value) { return value ? JsonValue<T>::Write(*value) : JsonNode(nullptr); }
};

// Copies of a record share this value (the configuration's arrays are shared with clones).
template <class T> struct JsonValue<std::shared_ptr<const T>> {
    static void Read(const JsonNode& node, std::shared_ptr<const T>& out, const std::string& path) {
        T item{};
        JsonValue<T>::Read(node, item, path);
        out = std::make_shared<const T>(std::move(item));
    }
    static JsonNode Write(const std::shared_ptr<const T>& value) { return value ? JsonValue<T>::Write(*value) : JsonNode(nullptr); }
};

template <> struct JsonValue<JsonNode> {
    static void Read(const JsonNode& node, JsonNode& out, const std::string&) { out = node; }
    static JsonNode Write(const JsonNode& value) { return value; }
};

template <> struct JsonValue<nlohmann::json> {
    static void Read(const JsonNode& node, nlohmann::json& out, const std::string&) { out = nlohmann::json(node); }
    static JsonNode Write(const nlohmann::json& value) { return JsonNode(value); }
};

}  // namespace Quillmoor::Lanefall

// How the room records and their members become JSON and back, in the two flavours of
// SerializationToolType. Both write compact objects keyed by the records' field names and
// enumerations by value name. FullJson writes an empty optional as null and supports maps;
// BasicJson writes an empty optional as the value's defaults and refuses maps (a programming error).
// Reading is strict about types, so a record is either read whole or not at all: a key that is
// missing (or null) leaves the member's default, anything else of the wrong kind throws
// JsonCodecError naming the member's path. Floats also read from a text holding a decimal number,
// which is how positions are written.
#pragma once
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "plugins/socketio/NetworkDictionary.h"
#include "protocol/room/Enumerators.h"
#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

// Raised when a node does not fit the type it is read into. The message starts with the path of
// the member, as in "servers[0].port: integer out of range"; an empty path means the root value
// and prints as "document". The class derives from std::invalid_argument, so handlers for
// std::exception catch it too.
class JsonCodecError : public std::invalid_argument {
public:
    JsonCodecError(const std::string& path, const std::string& what)
        : std::invalid_argument((path.empty() ? std::string("document") : path) + ": " + what) {}
};

// Declared but not defined, so a type without a specialization below fails to compile. Each
// specialization offers the same Write(value, full) and Read(node, out, full, path), where full
// selects FullJson. Scalars ignore the flag but still take it, so that containers and records can
// call any codec alike. Nested codecs are looked up on instantiation, so a vector of records works
// although the record codec comes last.
template <class T> struct JsonCodec;

namespace detail {
// Builds the path for error messages one level at a time: an empty path and "servers" give
// "servers", then "servers[0]" and "port" give "servers[0].port".
inline std::string MemberPath(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
}  // namespace detail

template <> struct JsonCodec<bool> {
    static Json Write(bool value, bool) { return value; }
    static void Read(const Json& node, bool& out, bool, const std::string& path) {
        if (!node.is_boolean()) throw JsonCodecError(path, "expected true or false");
        out = node.get<bool>();
    }
};

// Bool also satisfies std::integral, so it is excluded here and keeps its own codec, which refuses
// 0 and 1.
template <std::integral T> requires(!std::same_as<T, bool>) struct JsonCodec<T> {
    static Json Write(T value, bool) { return value; }
    static void Read(const Json& node, T& out, bool, const std::string& path) {
        using Limits = std::numeric_limits<T>;
        // The unsigned test must come first, because is_number_integer is also true for unsigned
        // nodes. Read as int64, a value above the int64 maximum would lose its meaning before the
        // range check.
        if (node.is_number_unsigned()) {
            auto v = node.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(Limits::max())) throw JsonCodecError(path, "integer out of range");
            out = static_cast<T>(v);
        } else if (node.is_number_integer()) {
            auto v = node.get<std::int64_t>();
            // The upper bound is compared as unsigned, and only for positive values, since a
            // negative one would turn into a huge number. For an unsigned T the minimum is 0, so
            // -1 is refused by the first test.
            if (v < static_cast<std::int64_t>(Limits::min()) || (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())))
                throw JsonCodecError(path, "integer out of range");
            out = static_cast<T>(v);
        } else if (node.is_number_float()) {
            // A number written with a fraction or exponent is accepted when its value is whole:
            // 3.0 reads as 3, while 3.5 throws.
            double v = node.get<double>();
            if (!std::isfinite(v) || v != std::trunc(v) || v < static_cast<double>(Limits::min()) || v > static_cast<double>(Limits::max()))
                throw JsonCodecError(path, "expected an integer");
            out = static_cast<T>(v);
        } else {
            throw JsonCodecError(path, "expected an integer");
        }
    }
};

template <std::floating_point T> struct JsonCodec<T> {
    // JSON has no infinity or NaN, so these become null. When a record is read back, a null member
    // is skipped and keeps its default.
    static Json Write(T value, bool) { return std::isfinite(value) ? Json(value) : Json(nullptr); }
    static void Read(const Json& node, T& out, bool, const std::string& path) {
        if (node.is_number()) {
            out = node.get<T>();
            return;
        }
        if (node.is_string()) {
            const auto& text = node.get_ref<const std::string&>();
            double v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be consumed, so "1.5" reads as 1.5 but "1.5m" and an empty text
            // throw. from_chars ignores the locale and also understands "inf" and "nan", which is
            // why the finite check is needed.
            if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(v)) {
                out = static_cast<T>(v);
                return;
            }
        }
        throw JsonCodecError(path, "expected a number");
    }
};

template <> struct JsonCodec<std::string> {
    static Json Write(const std::string& value, bool) { return value; }
    static void Read(const Json& node, std::string& out, bool, const std::string& path) {
        if (!node.is_string()) throw JsonCodecError(path, "expected a string");
        out = node.get<std::string>();
    }
};

template <NamedEnum E> struct JsonCodec<E> {
    static Json Write(E value, bool) { return NameOf(value); }
    static void Read(const Json& node, E& out, bool, const std::string& path) {
        if (!node.is_string()) throw JsonCodecError(path, "expected a value name");
        // An unknown name throws instead of falling back to a default value, and numbers are
        // refused even if they match an enumerator.
        auto value = ParseEnum<E>(node.get_ref<const std::string&>());
        if (!value) throw JsonCodecError(path, "unknown value name");
        out = *value;
    }
};

// Passes the node through untouched, null included. This is what lets the values of a
// NetworkDictionary be of any JSON kind.
template <> struct JsonCodec<Json> {
    static Json Write(const Json& value, bool) { return value; }
    static void Read(const Json& node, Json& out, bool, const std::string&) { out = node; }
};

template <class T> struct JsonCodec<std::vector<T>> {
    static Json Write(const std::vector<T>& values, bool full) {
        Json array = Json::array();
        for (const auto& v : values) array.push_back(JsonCodec<T>::Write(v, full));
        return array;
    }
    static void Read(const Json& node, std::vector<T>& out, bool full, const std::string& path) {
        if (!node.is_array()) throw JsonCodecError(path, "expected an array");
        // The old elements go before the new ones are read, so a throw part way leaves only the
        // elements read so far. A caller that needs the old content must read into a separate
        // vector.
        out.clear();
        out.reserve(node.size());
        for (std::size_t i = 0; i < node.size(); ++i) {
            // Each element starts from a fresh value, so a key missing in one record gets the
            // default and not what the previous element held.
            T value{};
            JsonCodec<T>::Read(node[i], value, full, path + "[" + std::to_string(i) + "]");
            out.push_back(std::move(value));
        }
    }
};

template <class V> struct JsonCodec<std::map<std::string, V>> {
    static Json Write(const std::map<std::string, V>& values, bool full) {
        // A plain std::logic_error, not a JsonCodecError: the caller picked the wrong flavour, and
        // the data is not to blame.
        if (!full) throw std::logic_error("maps are written with FullJson only");
        Json object = Json::object();
        for (const auto& [key, v] : values) object[key] = JsonCodec<V>::Write(v, full);
        return object;
    }
    static void Read(const Json& node, std::map<std::string, V>& out, bool full, const std::string& path) {
        if (!full) throw std::logic_error("maps are read with FullJson only");
        if (!node.is_object()) throw JsonCodecError(path, "expected an object");
        out.clear();
        // Unlike a record member, a null entry is not skipped but handed to the value's codec: a
        // Json value keeps it, an optional becomes empty, and a string throws.
        for (const auto& [key, v] : node.items()) JsonCodec<V>::Read(v, out[key], full, detail::MemberPath(path, key.c_str()));
    }
};

template <class T> struct JsonCodec<std::optional<T>> {
    static Json Write(const std::optional<T>& value, bool full) {
        if (value) return JsonCodec<T>::Write(*value, full);
        // An empty optional integer gives null in FullJson but 0 in BasicJson. The BasicJson form
        // therefore reads back as an optional that holds 0, not as an empty one.
        return full ? Json(nullptr) : JsonCodec<T>::Write(T{}, full);
    }
    static void Read(const Json& node, std::optional<T>& out, bool full, const std::string& path) {
        // Reached for array elements, map values and direct calls. Inside a record ReadMember has
        // already skipped the null, so an optional member keeps the value it had.
        if (node.is_null()) {
            out.reset();
            return;
        }
        T value{};
        JsonCodec<T>::Read(node, value, full, path);
        out = std::move(value);
    }
};

// Works from the tuple that T::Fields() returns, pairing each JSON key with a member pointer. A
// member left out of Fields() is neither written nor read.
template <RoomRecord T> struct JsonCodec<T> {
    static Json Write(const T& record, bool full) {
        Json object = Json::object();
        // The fold runs from left to right and Json keeps insertion order, so the keys appear in
        // the order of Fields().
        std::apply([&](const auto&... field) { ((object[field.name] = WriteMember(record.*(field.member), full)), ...); }, T::Fields());
        return object;
    }
    static void Read(const Json& node, T& record, bool full, const std::string& path) {
        if (!node.is_object()) throw JsonCodecError(path, "expected an object");
        // Goes through the fields, not the node's keys, so unknown keys are ignored. Members are
        // assigned one by one; after a throw the earlier ones have already changed, so read into a
        // fresh record and drop it on failure.
        std::apply([&](const auto&... field) { (ReadMember(node, field.name, record.*(field.member), full, path), ...); }, T::Fields());
    }

private:
    // The helper lets the compiler deduce the member's type M, which selects the codec.
    template <class M> static Json WriteMember(const M& value, bool full) { return JsonCodec<M>::Write(value, full); }
    template <class M> static void ReadMember(const Json& node, const char* key, M& value, bool full, const std::string& path) {
        auto found = node.find(key);
        if (found == node.end() || found->is_null()) return;
        JsonCodec<M>::Read(*found, value, full, detail::MemberPath(path, key));
    }
};

}  // namespace Quillmoor::Networking

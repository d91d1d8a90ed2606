// The encoding of everything that crosses the room server: records to JSON text in the two
// flavours (JsonCodec.h), the payload cipher, enumeration names, and the smart rounding that
// positions are written with. Static; its only state is the cipher's key and vector.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plugins/socketio/JsonCodec.h"
#include "protocol/room/Enumerators.h"

namespace Quillmoor::Networking {

// A decimal number as mantissa × 10^-scale; what smart rounding computes in.
struct SmartDecimal {
    std::int64_t mantissa = 0;
    int scale = 0;
    // The shortest text with "." as separator: no exponent and no trailing zeros.
    std::string ToString() const;
    float ToFloat() const;
};

class Tools {
public:
    // A record (or any value JsonCodec knows) as one compact JSON text.
    template <class T> static std::string Serialize(const T& value, SerializationToolType tool) {
        return Dump(JsonCodec<T>::Write(value, IsFull(tool)));
    }
    // An absent record: an empty text with BasicJson, null with FullJson.
    template <class T> static std::string Serialize(const T* value, SerializationToolType tool) {
        if (value) return Serialize(*value, tool);
        return IsFull(tool) ? "null" : "";
    }
    // Throws nlohmann::json::parse_error for malformed JSON and JsonCodecError for a document that
    // does not fit T; nothing of a failed read is kept.
    template <class T> static T Deserialize(std::string_view json, SerializationToolType tool) {
        T value{};
        JsonCodec<T>::Read(Parse(json), value, IsFull(tool), "");
        return value;
    }
    // Json::parse, except that a number beyond a double's range ("1e999") is a parse_error too: the
    // parser throws out_of_range for it.
    static Json Parse(std::string_view json);

    // Sets the cipher's 32-character key and 16-character vector (std::invalid_argument otherwise).
    static void SetCipher(std::string_view key, std::string_view iv);
    static bool HasCipher();
    // Base64 of the enciphered UTF-8 text; std::invalid_argument naming "json" for an empty text,
    // std::logic_error when no cipher is set.
    static std::string Encrypt(std::string_view json);
    // The plain text; also throws MalformedText for a text that is not Base64 or does not decipher.
    static std::string Decrypt(std::string_view json);

    // The enumeration value with exactly that name; std::invalid_argument for any other text.
    template <NamedEnum E> static E Parse(std::string_view text) {
        if (auto value = ParseEnum<E>(text)) return *value;
        throw std::invalid_argument("not a value name: \"" + std::string(text.substr(0, 64)) + "\"");
    }

    // `val` as a decimal of at most 7 significant digits, cut down (towards negative infinity) to
    // at most `digits` places: with 2 digits 1.2345678 gives 1.23, -0.555 gives -0.56, 5.0 gives 5.
    static SmartDecimal SmartRoundDecimal(float val, int digits);
    static float SmartRound(float val, int digits) { return SmartRoundDecimal(val, digits).ToFloat(); }
    static std::string SmartRoundFormat(float val, int digits) { return SmartRoundDecimal(val, digits).ToString(); }
    // The places after the "." in the decimal's shortest text; 0 when there is none.
    static int GetCountDigits(const SmartDecimal& val);

    static bool IsFull(SerializationToolType tool) { return tool == SerializationToolType::FullJson; }
    // Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
    static std::string Dump(const Json& node) { return node.dump(-1, ' ', false, Json::error_handler_t::replace); }
};

}  // namespace Quillmoor::Networking

// Typed reading of one JSON object of a request. Member names match exactly or, failing that, in
// any letter case (as the client's own reader does). Every failure throws ApiError naming the member.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Quillmoor::Lanefall::Api {

class RequestReader {
public:
    // Throws ApiError unless `object` is a JSON object; `what` names it in the message.
    RequestReader(const nlohmann::json& object, std::string_view what);

    // The member, or nullptr when absent.
    static const nlohmann::json* Find(const nlohmann::json& object, std::string_view name);

    // A string member; null reads as the empty text (the client writes unset strings as null).
    // Refused when it holds a control character (C0, DEL or C1, NUL among them): no identifier,
    // token, enumeration name or JSON text of the protocol has one, and the engines disagree on
    // what follows a NUL.
    std::string String(std::string_view name) const;
    // A string member that is free text (a chat message): control characters are left to the caller.
    std::string FreeText(std::string_view name) const;
    // Whether `text` has a control character as String refuses them.
    static bool HasControlCharacter(std::string_view text);
    // A 32-bit integer member.
    std::int32_t Int(std::string_view name) const;
    bool Bool(std::string_view name) const;
    // A nested object member (not null).
    RequestReader Object(std::string_view name) const;

private:
    const nlohmann::json& Required(std::string_view name) const;

    const nlohmann::json& object_;
};

}  // namespace Quillmoor::Lanefall::Api

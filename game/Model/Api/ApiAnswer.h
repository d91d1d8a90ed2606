// A call's answer as its caller reads it: the `data` of a ResponseData<T>, or the failure text.
// A transport or server failure keeps the call's own text; an answer whose parsed status is false
// gives the raw body, or the server's reason when the caller shows it to the user (sign-in and
// sign-up); an answer of the wrong shape fails with the problem named.
#pragma once
#include <optional>
#include <string>

#include "game/Model/Api/ResponseData.h"
#include "game/Model/Json/JsonSerializer.h"

namespace Quillmoor::Lanefall {

template <class T> struct ApiAnswer {
    std::optional<T> data;
    std::string failure;

    explicit operator bool() const { return data.has_value(); }

    static ApiAnswer Decode(bool success, const std::string& text, bool reasonOnRefusal = false) {
        if (!success) return {std::nullopt, text};
        auto status = JsonSerializer::Deserialize<ResponseData<JsonNode>>(text);
        if (!status) return {std::nullopt, "the answer is not valid: " + status.error};
        if (!status->status) {
            if (!reasonOnRefusal) return {std::nullopt, text};
            return {std::nullopt, status->data.is_string() ? status->data.template get<std::string>() : JsonSerializer::Dump(status->data)};
        }
        auto answer = JsonSerializer::Deserialize<ResponseData<T>>(text);
        if (!answer) return {std::nullopt, "the answer is not valid: " + answer.error};
        return {std::move(answer->data), {}};
    }
};

// True for a failure text that is the server's refusal, false for an answer that never came.
inline bool IsServerRefusal(const std::string& text) { return text.starts_with(R"({"status":false)"); }

}  // namespace Quillmoor::Lanefall

// A call's answer as its caller reads it: the `data` of a ResponseData<T>, or the failure text.
// A transport or server failure keeps the call's own text; a refusal gives the answer's whole body
// (ApiResult::text() holds the reason alone); an answer of the wrong shape fails with the problem named.
#pragma once
#include <optional>
#include <string>

#include "game/Model/Api/ApiResult.h"
#include "game/Model/Api/ResponseData.h"
#include "game/Model/Json/JsonSerializer.h"

namespace Quillmoor::Lanefall {

template <class T> struct ApiAnswer {
    std::optional<T> data;
    std::string failure;

    explicit operator bool() const { return data.has_value(); }

    static ApiAnswer Decode(const ApiResult& result) {
        if (!result.ok()) return {std::nullopt, result.failureText()};
        auto answer = JsonSerializer::FromNode<ResponseData<T>>(result.answer());
        if (!answer) return {std::nullopt, "the answer is not valid: " + answer.error};
        return {std::move(answer->data), {}};
    }
};

}  // namespace Quillmoor::Lanefall

// A call's answer, decoded once where it arrives: the server's answer (its whole ResponseData, parsed),
// the server's refusal (status false) with its reason, or a failure: no answer (transport or server
// error) or one that is not an answer to the call (empty, not JSON, the wrong shape).
#pragma once
#include <string>
#include <utility>

#include "game/Model/Json/JsonValue.h"

namespace Quillmoor::Lanefall {

class ApiResult {
public:
    enum class Kind { Value, Refusal, Failure };

    // `answer` is the whole parsed ResponseData (null for a call whose answer is not read).
    static ApiResult Value(JsonNode answer) { return ApiResult(Kind::Value, std::move(answer), {}, {}); }
    // `reason` is the refusal's data as text; `body` the answer as it came.
    static ApiResult Refusal(std::string reason, std::string body) {
        return ApiResult(Kind::Refusal, {}, std::move(reason), std::move(body));
    }
    static ApiResult Failure(std::string error) { return ApiResult(Kind::Failure, {}, std::move(error), {}); }

    Kind kind() const { return _kind; }
    bool ok() const { return _kind == Kind::Value; }
    bool refused() const { return _kind == Kind::Refusal; }
    const JsonNode& answer() const { return _answer; }
    // The refusal's reason or the failure's error; empty for a value.
    const std::string& text() const { return _text; }
    // The refused answer's body as the server sent it.
    const std::string& body() const { return _body; }
    // What a caller that does not read the answer reports: a refusal's whole body, a failure's error.
    const std::string& failureText() const { return _kind == Kind::Refusal ? _body : _text; }

private:
    ApiResult(Kind kind, JsonNode answer, std::string text, std::string body)
        : _kind(kind), _answer(std::move(answer)), _text(std::move(text)), _body(std::move(body)) {}

    Kind _kind;
    JsonNode _answer;
    std::string _text;
    std::string _body;
};

}  // namespace Quillmoor::Lanefall

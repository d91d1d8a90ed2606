// The data of a call's answer: a JSON document, or JSON text a call has already written itself
// (the hottest answer skips building a document only to dump it again).
#pragma once
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Quillmoor::Lanefall::Api {

class AnswerData {
public:
    // Every handler's document converts implicitly.
    AnswerData(nlohmann::ordered_json document) : document_(std::move(document)) {}
    // `json` must be one complete JSON value, as the document's dump would write it.
    static AnswerData Written(std::string json) {
        AnswerData data(nullptr);
        data.text_ = std::move(json);
        data.written_ = true;
        return data;
    }

    // The compact text, invalid UTF-8 replaced.
    std::string Text() const {
        return written_ ? text_ : document_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

private:
    nlohmann::ordered_json document_;
    std::string text_;
    bool written_ = false;
};

}  // namespace Quillmoor::Lanefall::Api

// A chat message to everyone, one user or the system.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/AuthRequest.h"

namespace Quillmoor::Lanefall {

struct SendMessageRequest : AuthRequest {
    std::string message;
    // A string here, whereas MessageData holds TargetType as an enum, so the compiler cannot catch
    // a wrong name.
    std::string targetType;
    std::string target;

    static const JsonFields<SendMessageRequest>& Fields() {
        // All three message fields are strings, so a swapped pair in this table would also go
        // unnoticed by the compiler.
        static const JsonFields<SendMessageRequest> fields{
            {"token", AuthRequest::TokenOf<SendMessageRequest>()},
            {"message", &SendMessageRequest::message},
            {"targetType", &SendMessageRequest::targetType},
            {"target", &SendMessageRequest::target},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

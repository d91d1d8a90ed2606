// The user's messages by channel.
#pragma once
#include <vector>

#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/MessageData.h"

namespace Quillmoor::Lanefall {

struct GetMessagesResponseData {
    // A default-constructed answer holds three empty lists, so each can be looped over without a
    // null check.
    std::vector<MessageData> Global;
    std::vector<MessageData> Direct;
    std::vector<MessageData> System;

    static const JsonFields<GetMessagesResponseData>& Fields() {
        // The lists share one type, so pairing a name with the wrong list would still compile.
        static const JsonFields<GetMessagesResponseData> fields{
            {"Global", &GetMessagesResponseData::Global},
            {"Direct", &GetMessagesResponseData::Direct},
            {"System", &GetMessagesResponseData::System},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

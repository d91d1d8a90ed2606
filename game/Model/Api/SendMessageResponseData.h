// A sent message as the server stored it.
#pragma once
#include "game/Model/Json/JsonFields.h"
#include "game/Model/Api/MessageData.h"

namespace Quillmoor::Lanefall {

struct SendMessageResponseData {
    MessageData messageData;

    static const JsonFields<SendMessageResponseData>& Fields() {
        static const JsonFields<SendMessageResponseData> fields{
            {"messageData", &SendMessageResponseData::messageData},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

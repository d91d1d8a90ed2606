// A sent message as the server stored it.
#pragma once
#include "Model/Json/JsonFields.h"
#include "Model/Api/MessageData.h"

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

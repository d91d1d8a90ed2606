// One chat message; the dates are Unix seconds and the target type is read from its name or number.
#pragma once
#include <cstdint>
#include <string>

#include "game/Model/Json/JsonFields.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

struct MessageData {
    int Id = 0;
    std::string SenderName;
    int SenderAvatar = 0;
    std::string Sender;
    std::string Message;
    std::string Target;
    Common::MessageTargetType TargetType = Common::MessageTargetType::Unknown;
    std::int64_t CreateDate = 0;

    static const JsonFields<MessageData>& Fields() {
        static const JsonFields<MessageData> fields{
            {"Id", &MessageData::Id},
            {"SenderName", &MessageData::SenderName},
            {"SenderAvatar", &MessageData::SenderAvatar},
            {"Sender", &MessageData::Sender},
            {"Message", &MessageData::Message},
            {"Target", &MessageData::Target},
            {"TargetType", &MessageData::TargetType},
            {"CreateDate", &MessageData::CreateDate},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

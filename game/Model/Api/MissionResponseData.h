// A mission as the server describes it; the missions feature is not built yet, so no call reads it.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct MissionResponseData {
    int Id = 0;
    std::string Name;
    std::string Description;
    std::string TargetType;
    int Value = 0;
    int RewardId = 0;

    static const JsonFields<MissionResponseData>& Fields() {
        static const JsonFields<MissionResponseData> fields{
            {"Id", &MissionResponseData::Id},
            {"Name", &MissionResponseData::Name},
            {"Description", &MissionResponseData::Description},
            {"TargetType", &MissionResponseData::TargetType},
            {"Value", &MissionResponseData::Value},
            {"RewardId", &MissionResponseData::RewardId},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

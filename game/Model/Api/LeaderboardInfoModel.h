// One leaderboard row.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

// GetLeaderboard's data is a bare array of these rows, with no wrapping record. A row has no field
// for its position, so keep the vector's order if that matters.
struct LeaderboardInfoModel {
    int Value = 0;
    int Avatar = 0;
    std::string PlayerName;

    static const JsonFields<LeaderboardInfoModel>& Fields() {
        static const JsonFields<LeaderboardInfoModel> fields{
            {"Value", &LeaderboardInfoModel::Value},
            {"Avatar", &LeaderboardInfoModel::Avatar},
            {"PlayerName", &LeaderboardInfoModel::PlayerName},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

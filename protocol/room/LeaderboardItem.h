// A leaderboard line as the layer declares it; nothing in the game sends or reads it.
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct LeaderboardItem {
    std::string userId{};
    std::string name{};
    std::int64_t value = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"userId", &LeaderboardItem::userId}, RecordField{"name", &LeaderboardItem::name}, RecordField{"value", &LeaderboardItem::value}};
    }
    bool operator==(const LeaderboardItem&) const = default;
};

}  // namespace Quillmoor::Networking

// "SetRoomJoinStatus": the master closes (status true) its room to further joins.
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct SetRoomJoinStatusData {
    std::int64_t serverId = 0;
    std::string userId{};
    bool status = false;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"serverId", &SetRoomJoinStatusData::serverId}, RecordField{"userId", &SetRoomJoinStatusData::userId}, RecordField{"status", &SetRoomJoinStatusData::status}};
    }
    bool operator==(const SetRoomJoinStatusData&) const = default;
};

}  // namespace Quillmoor::Networking

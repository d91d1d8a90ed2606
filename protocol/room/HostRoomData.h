// "HostRoom": make a room with this config and seat the player in it.
#pragma once
#include <tuple>

#include "protocol/room/PlayerConfig.h"
#include "protocol/room/RecordField.h"
#include "protocol/room/RoomConfig.h"

namespace Quillmoor::Networking {

struct HostRoomData {
    RoomConfig config{};
    PlayerConfig userConfig{};

    static constexpr auto Fields() {
        return std::tuple{RecordField{"config", &HostRoomData::config}, RecordField{"userConfig", &HostRoomData::userConfig}};
    }
    bool operator==(const HostRoomData&) const = default;
};

}  // namespace Quillmoor::Networking

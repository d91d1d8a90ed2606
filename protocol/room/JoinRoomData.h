// "JoinRoom": seat the player in the room with that server id.
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/room/PlayerConfig.h"
#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct JoinRoomData {
    std::int64_t serverId = 0;
    std::string password{};
    PlayerConfig userConfig{};

    static constexpr auto Fields() {
        return std::tuple{RecordField{"serverId", &JoinRoomData::serverId}, RecordField{"password", &JoinRoomData::password}, RecordField{"userConfig", &JoinRoomData::userConfig}};
    }
    bool operator==(const JoinRoomData&) const = default;
};

}  // namespace Quillmoor::Networking

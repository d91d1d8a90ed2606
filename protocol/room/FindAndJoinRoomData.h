// "FindAndJoinRoom": seat the player in an open room of that kind, or in a new one.
#pragma once
#include <tuple>

#include "protocol/room/PlayerConfig.h"
#include "protocol/room/RecordField.h"
#include "protocol/room/RoomConfig.h"

namespace Quillmoor::Networking {

struct FindAndJoinRoomData {
    RoomConfig config{};
    PlayerConfig userConfig{};

    static constexpr auto Fields() {
        return std::tuple{RecordField{"config", &FindAndJoinRoomData::config}, RecordField{"userConfig", &FindAndJoinRoomData::userConfig}};
    }
    bool operator==(const FindAndJoinRoomData&) const = default;
};

}  // namespace Quillmoor::Networking

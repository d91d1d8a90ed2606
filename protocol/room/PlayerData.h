// One player of a room: its number in the room, whether it is the master, and who it is.
#pragma once
#include <cstdint>
#include <tuple>

#include "protocol/room/PlayerConfig.h"
#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct PlayerData {
    std::int32_t id = 0;
    bool isMaster = false;
    PlayerConfig config{};

    static constexpr auto Fields() {
        return std::tuple{RecordField{"id", &PlayerData::id}, RecordField{"isMaster", &PlayerData::isMaster}, RecordField{"config", &PlayerData::config}};
    }
    bool operator==(const PlayerData&) const = default;
};

}  // namespace Quillmoor::Networking

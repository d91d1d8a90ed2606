// A player who appeared in a room.
#pragma once
#include <cstdint>
#include <tuple>

#include "protocol/room/PlayerConfig.h"
#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

// Holds the number, master flag and identity that PlayerData also has, plus the room they belong
// to. Fields() ties each JSON key to its member, so a new member needs an entry there too.
struct PlayerJoinedData {
    std::int32_t id = 0;
    bool isMaster = false;
    PlayerConfig config{};
    std::int64_t roomId = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"id", &PlayerJoinedData::id}, RecordField{"isMaster", &PlayerJoinedData::isMaster}, RecordField{"config", &PlayerJoinedData::config}, RecordField{"roomId", &PlayerJoinedData::roomId}};
    }
    bool operator==(const PlayerJoinedData&) const = default;
};

}  // namespace Quillmoor::Networking

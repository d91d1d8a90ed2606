// A player who left a room.
#pragma once
#include <cstdint>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct PlayerDisconnectedData {
    std::int32_t id = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"id", &PlayerDisconnectedData::id}};
    }
    bool operator==(const PlayerDisconnectedData&) const = default;
};

}  // namespace Quillmoor::Networking

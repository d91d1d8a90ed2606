// The server's full list of a room's players, in the room's stable order.
#pragma once
#include <tuple>
#include <vector>

#include "protocol/room/PlayerData.h"
#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct PlayersUpdatedData {
    std::vector<PlayerData> players{};

    static constexpr auto Fields() {
        return std::tuple{RecordField{"players", &PlayersUpdatedData::players}};
    }
    bool operator==(const PlayersUpdatedData&) const = default;
};

}  // namespace Quillmoor::Networking

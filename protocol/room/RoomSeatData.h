// "Seat": the room server keeps this player's seat for a while when its connection drops in a
// started match; the token (good for one return) brings the player back with "ReturnToRoom".
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct RoomSeatData {
    std::int64_t roomId = 0;
    std::int32_t id = 0;
    std::string token{};
    std::int32_t graceSeconds = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"roomId", &RoomSeatData::roomId}, RecordField{"id", &RoomSeatData::id},
                          RecordField{"token", &RoomSeatData::token}, RecordField{"graceSeconds", &RoomSeatData::graceSeconds}};
    }
    bool operator==(const RoomSeatData&) const = default;
};

}  // namespace Quillmoor::Networking

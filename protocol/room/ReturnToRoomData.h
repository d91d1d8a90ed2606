// "ReturnToRoom": back into the kept seat on a new connection, with the count of gameplay events
// received in that room so far, so the server sends the ones missed in between.
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct ReturnToRoomData {
    std::int64_t roomId = 0;
    std::string token{};
    std::int64_t received = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"roomId", &ReturnToRoomData::roomId}, RecordField{"token", &ReturnToRoomData::token},
                          RecordField{"received", &ReturnToRoomData::received}};
    }
    bool operator==(const ReturnToRoomData&) const = default;
};

}  // namespace Quillmoor::Networking

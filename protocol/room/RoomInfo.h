// A room as the server describes it: its id, kind, how many players are in it and may be, and whether its match has started.
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct RoomInfo {
    std::int64_t id = 0;
    std::string type{};
    std::int32_t connected = 0;
    std::int32_t maxConnections = 0;
    bool isStarted = false;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"id", &RoomInfo::id}, RecordField{"type", &RoomInfo::type}, RecordField{"connected", &RoomInfo::connected}, RecordField{"maxConnections", &RoomInfo::maxConnections}, RecordField{"isStarted", &RoomInfo::isStarted}};
    }
    bool operator==(const RoomInfo&) const = default;
};

}  // namespace Quillmoor::Networking

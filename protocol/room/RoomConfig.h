// A room's kind and access: the game always asks for the kind "Development", no password, listed.
#pragma once
#include <string>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct RoomConfig {
    std::string type{};
    std::string password{};
    // "private" on the wire; the name is taken in C++.
    bool private_ = false;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"type", &RoomConfig::type}, RecordField{"password", &RoomConfig::password}, RecordField{"private", &RoomConfig::private_}};
    }
    bool operator==(const RoomConfig&) const = default;
};

}  // namespace Quillmoor::Networking

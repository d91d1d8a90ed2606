// Who a player is in a room: the account's id and its shown name.
#pragma once
#include <string>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct PlayerConfig {
    std::string userId{};
    std::string name{};

    static constexpr auto Fields() {
        return std::tuple{RecordField{"userId", &PlayerConfig::userId}, RecordField{"name", &PlayerConfig::name}};
    }
    bool operator==(const PlayerConfig&) const = default;
};

}  // namespace Quillmoor::Networking

// "UsePowerup": the power-up the sender's player touched.
#pragma once
#include <cstdint>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Lanefall::Networking {

using Quillmoor::Networking::RecordField;

// Holds the number of one power-up and binds it to the JSON key "powerUpId"; having Fields() is
// what makes it a RoomRecord.
struct PowerUpUsedData {
    std::int32_t powerUpId = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"powerUpId", &PowerUpUsedData::powerUpId}};
    }
    bool operator==(const PowerUpUsedData&) const = default;
};

}  // namespace Quillmoor::Lanefall::Networking

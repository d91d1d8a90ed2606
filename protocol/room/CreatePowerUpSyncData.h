// "CreatePowerUp": a power-up (a PowerUpType name) at a spawn point, under the master's id.
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Lanefall::Networking {

using Quillmoor::Networking::RecordField;

struct CreatePowerUpSyncData {
    std::int32_t id = 0;
    std::string type{};
    std::int32_t point = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"id", &CreatePowerUpSyncData::id}, RecordField{"type", &CreatePowerUpSyncData::type}, RecordField{"point", &CreatePowerUpSyncData::point}};
    }
    bool operator==(const CreatePowerUpSyncData&) const = default;
};

}  // namespace Quillmoor::Lanefall::Networking

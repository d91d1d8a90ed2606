// "DamageTarget": one hit, with the extra damage added to the attacker's own.
#pragma once
#include <cstdint>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Lanefall::Networking {

using Quillmoor::Networking::RecordField;

struct DamageTargetSyncData {
    std::int32_t attackerId = 0;
    std::int32_t attackedId = 0;
    std::int32_t modificator = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"attackerId", &DamageTargetSyncData::attackerId}, RecordField{"attackedId", &DamageTargetSyncData::attackedId}, RecordField{"modificator", &DamageTargetSyncData::modificator}};
    }
    bool operator==(const DamageTargetSyncData&) const = default;
};

}  // namespace Quillmoor::Lanefall::Networking

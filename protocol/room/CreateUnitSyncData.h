// "CreateUnit": a unit of `playerId`'s side with that character config on one line (a Direction name), under the owner's unit id.
// `wave` marks a unit of an automatic wave, which carries no special skills on either device; a
// reader that does not know the key reads false.
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Lanefall::Networking {

using Quillmoor::Networking::RecordField;

struct CreateUnitSyncData {
    std::string playerId{};
    std::int32_t characterConfig = 0;
    std::string direction{};
    std::int32_t unitId = 0;
    bool wave = false;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"playerId", &CreateUnitSyncData::playerId}, RecordField{"characterConfig", &CreateUnitSyncData::characterConfig}, RecordField{"direction", &CreateUnitSyncData::direction}, RecordField{"unitId", &CreateUnitSyncData::unitId}, RecordField{"wave", &CreateUnitSyncData::wave}};
    }
    bool operator==(const CreateUnitSyncData&) const = default;
};

}  // namespace Quillmoor::Lanefall::Networking

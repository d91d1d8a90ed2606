// "SyncUnitTransform": a unit's position (NetworkVector3String when written, NetworkVector3Float
// when read) and the index of its current waypoint.
#pragma once
#include <cstdint>
#include <tuple>

#include "protocol/room/NetworkVector3.h"
#include "protocol/room/RecordField.h"

namespace Quillmoor::Lanefall::Networking {

using Quillmoor::Networking::RecordField;

template <class T> struct SyncTransformUnitSyncData {
    std::int32_t unitId = 0;
    T position{};
    std::int32_t waypointId = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"unitId", &SyncTransformUnitSyncData::unitId},
                          RecordField{"position", &SyncTransformUnitSyncData::position},
                          RecordField{"waypointId", &SyncTransformUnitSyncData::waypointId}};
    }
};

}  // namespace Quillmoor::Lanefall::Networking

// The payload of every battle sync event: whom the room server relays it to (an EventTargetType
// name) and the event's own record. SyncTargetData adds a player for the Target kind, which the
// game declares and never sends.
#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

template <class T> struct SyncData {
    std::string target{};
    T data{};

    static constexpr auto Fields() {
        return std::tuple{RecordField{"target", &SyncData::target}, RecordField{"data", &SyncData::data}};
    }
};

template <class T> struct SyncTargetData : SyncData<T> {
    std::int32_t playerId = 0;

    static constexpr auto Fields() {
        return std::tuple{RecordField{"target", &SyncData<T>::target}, RecordField{"data", &SyncData<T>::data},
                          RecordField{"playerId", &SyncTargetData::playerId}};
    }
};

}  // namespace Quillmoor::Networking

// The header of a received gameplay event: the GameplayEventType's name and the sender's data type.
#pragma once
#include <string>
#include <tuple>

#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

struct NetworkGameEvent {
    std::string type{};
    std::string dataType{};

    static constexpr auto Fields() {
        return std::tuple{RecordField{"type", &NetworkGameEvent::type}, RecordField{"dataType", &NetworkGameEvent::dataType}};
    }
    bool operator==(const NetworkGameEvent&) const = default;
};

}  // namespace Quillmoor::Networking

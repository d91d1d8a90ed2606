// One line of a tutorial explanation: the localization key of its text and the side its speaker
// stands on (Left, or the right for any other direction).
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

struct Replica {
    std::string text;
    Common::Direction direction = Common::Direction::Undefined;

    bool operator==(const Replica&) const = default;

    static const JsonFields<Replica>& Fields() {
        static const JsonFields<Replica> fields{
            {"text", &Replica::text},
            {"direction", &Replica::direction},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

// One tutorial explanation the user has or has not seen, kept in the local data.
#pragma once
#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct TutorialPoint {
    int id = 0;
    bool passed = false;

    bool operator==(const TutorialPoint&) const = default;

    static const JsonFields<TutorialPoint>& Fields() {
        static const JsonFields<TutorialPoint> fields{
            {"id", &TutorialPoint::id},
            {"passed", &TutorialPoint::passed},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

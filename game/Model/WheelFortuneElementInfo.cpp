/*
 * Binds the JSON keys of one wheel segment to its members; reward is itself a record, read from a
 * nested object.
 */
#include "game/Model/WheelFortuneElementInfo.h"

namespace Quillmoor::Lanefall {

const JsonFields<WheelFortuneElementInfo>& WheelFortuneElementInfo::Fields() {
    static const JsonFields<WheelFortuneElementInfo> fields{
        {"id", &WheelFortuneElementInfo::id},
        {"reward", &WheelFortuneElementInfo::reward},
        {"chance", &WheelFortuneElementInfo::chance},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall

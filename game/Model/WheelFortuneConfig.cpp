/*
 * Ties the JSON key "elements" to the list of wheel segments, each a nested record.
 */
#include "game/Model/WheelFortuneConfig.h"

namespace Quillmoor::Lanefall {

const JsonFields<WheelFortuneConfig>& WheelFortuneConfig::Fields() {
    static const JsonFields<WheelFortuneConfig> fields{
        {"elements", &WheelFortuneConfig::elements},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall

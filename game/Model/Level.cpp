/*
 * Ties a battle map's JSON keys to its members, in the order they are written out.
 */
#include "game/Model/Level.h"

namespace Quillmoor::Lanefall {

const JsonFields<Level>& Level::Fields() {
    static const JsonFields<Level> fields{
        {"id", &Level::id},
        {"topLeftCorner", &Level::topLeftCorner},
        {"bottomRightCorner", &Level::bottomRightCorner},
        {"name", &Level::name},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall

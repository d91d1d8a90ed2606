/*
 * Maps the x, y and z keys of a JSON position to the members holding them.
 */
#include "game/Model/Vector3Model.h"

namespace Quillmoor::Lanefall {

const JsonFields<Vector3Model>& Vector3Model::Fields() {
    static const JsonFields<Vector3Model> fields{
        {"x", &Vector3Model::x},
        {"y", &Vector3Model::y},
        {"z", &Vector3Model::z},
    };
    return fields;
}

}  // namespace Quillmoor::Lanefall

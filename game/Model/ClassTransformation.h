// Conversions between the configuration's positions and engine vectors.
#pragma once
#include "game/Model/Vector3Model.h"
#include "engine/core/Math.h"

namespace Quillmoor::Lanefall {

class ClassTransformation {
public:
    static engine::Vector3 ToVector3(const Vector3Model& model) { return {model.x, model.y, model.z}; }
    static Vector3Model ToVector3Model(engine::Vector3 vector) { return Vector3Model{vector.x, vector.y, vector.z}; }
};

}  // namespace Quillmoor::Lanefall

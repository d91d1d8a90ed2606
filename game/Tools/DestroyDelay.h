// Removes its object a fixed time after the object first runs: one-shot effects (hits, deaths,
// power-up bursts) end by themselves, since no battle code keeps them to destroy later.
// Template field: "delay", seconds of game time (scaled), counted from the object's first frame.
#pragma once
#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

class DestroyDelay : public engine::ComponentOf<DestroyDelay> {
public:
    static constexpr const char* kTypeName = "DestroyDelay";

    float delay = 1.0f;

    void Load(const engine::JsonReader& reader) override;
    void Start() override;
};

}  // namespace Quillmoor::Lanefall

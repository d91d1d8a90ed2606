// A fractional battle stat (energy, the charging multiplier). Unlike IntableStat it is not clamped at
// construction, so it may start above its bound or below zero until the first write.
#pragma once
#include <string>

#include "game/Gameplay/Objects/Stats/BoundedStat.h"

namespace Quillmoor::Lanefall {

class FloatableStat : public BoundedStat<float, FloatableStat> {
public:
    FloatableStat(float value, float max) : BoundedStat(value, value, max) {}

    // The construction-time value as text, in the shortest form that reads back ("1.5", "10").
    std::string ToString() const;
};

}  // namespace Quillmoor::Lanefall

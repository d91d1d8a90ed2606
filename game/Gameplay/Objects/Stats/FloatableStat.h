// A fractional battle stat (energy, the charging multiplier): clamped to [0, Max] on every write,
// with a modifier that raises the bound. Unlike IntableStat it is not clamped at construction, so it
// may start above its bound or below zero until the first write.
#pragma once
#include <string>

#include "game/Gameplay/Objects/Stats/Stat.h"

namespace Quillmoor::Lanefall {

class FloatableStat : public Stat<float> {
public:
    FloatableStat(float value, float max) : Stat<float>(value), _value(value), _max(max) {}

    float Value() const { return _value; }
    // Clamps to [0, Max]; Previous always takes the old value; the event fires only on a change.
    void SetValue(float value);
    float Max() const { return _max + _modifier; }
    // Sets the base bound only: the current value stays as it is until the next write.
    void SetMax(float max) { _max = max; }
    // Moves the bound and the current value together by `modifier`.
    void ChangeModifier(float modifier);

    // Both change and return the left operand, as the battle code expects of stat arithmetic.
    FloatableStat& operator+(const FloatableStat& rhs);
    FloatableStat& operator-(const FloatableStat& rhs);

    // The construction-time value as text, in the shortest form that reads back ("1.5", "10").
    std::string ToString() const;

private:
    float _value;
    float _max;
    float _modifier = 0;
};

}  // namespace Quillmoor::Lanefall

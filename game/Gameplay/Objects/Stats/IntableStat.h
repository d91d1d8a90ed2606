// A whole-number battle stat (health, damage, bonuses): clamped to [0, Max] on every write, with a
// modifier that raises the bound. Equal stats are those with equal current values.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "game/Gameplay/Objects/Stats/Stat.h"

namespace Quillmoor::Lanefall {

class IntableStat : public Stat<int> {
public:
    // The value is clamped at once (Previous becomes 0).
    IntableStat(int value, int max);

    int Value() const { return _value; }
    // Clamps to [0, Max]; Previous always takes the old value; the event fires only on a change.
    void SetValue(int value);
    int Max() const { return _max + _modifier; }
    // Sets the base bound only: the current value stays as it is until the next write.
    void SetMax(int max) { _max = max; }
    // Moves the bound and the current value together by `modifier`.
    void ChangeModifier(int modifier);

    // Both change and return the left operand, as the battle code expects of stat arithmetic.
    IntableStat& operator+(const IntableStat& rhs);
    IntableStat& operator-(const IntableStat& rhs);

    bool operator==(const IntableStat& other) const { return _value == other._value; }
    std::size_t GetHashCode() const { return std::hash<int>{}(_value); }
    // The construction-time value as text.
    std::string ToString() const { return std::to_string(Stat<int>::Value()); }

private:
    int _value = 0;
    int _max = 0;
    int _modifier = 0;
};

}  // namespace Quillmoor::Lanefall

template <> struct std::hash<Quillmoor::Lanefall::IntableStat> {
    std::size_t operator()(const Quillmoor::Lanefall::IntableStat& stat) const { return stat.GetHashCode(); }
};

// A whole-number battle stat (health, damage, bonuses), clamped from construction on. Equal stats
// are those with equal current values.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "game/Gameplay/Objects/Stats/BoundedStat.h"

namespace Quillmoor::Lanefall {

class IntableStat : public BoundedStat<int, IntableStat> {
public:
    // The value is clamped at once (Previous becomes 0).
    IntableStat(int value, int max);

    bool operator==(const IntableStat& other) const { return Value() == other.Value(); }
    std::size_t GetHashCode() const { return std::hash<int>{}(Value()); }
    // The construction-time value as text.
    std::string ToString() const { return std::to_string(Stat<int>::Value()); }
};

}  // namespace Quillmoor::Lanefall

template <> struct std::hash<Quillmoor::Lanefall::IntableStat> {
    std::size_t operator()(const Quillmoor::Lanefall::IntableStat& stat) const { return stat.GetHashCode(); }
};

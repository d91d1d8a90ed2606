#include "game/Gameplay/Objects/Stats/IntableStat.h"

namespace Quillmoor::Lanefall {

IntableStat::IntableStat(int value, int max) : Stat<int>(value), _max(max) { SetValue(value); }

void IntableStat::SetValue(int value) {
    int old = _value;
    _previous = old;
    int bound = _max + _modifier;
    int clamped = value < 0 ? 0 : (value > bound ? bound : value);
    _value = clamped;
    if (clamped != old) _valueChangedEvent.Raise(old, clamped);
}

void IntableStat::ChangeModifier(int modifier) {
    int old = _value;
    _modifier += modifier;
    SetValue(old + modifier);
}

IntableStat& IntableStat::operator+(const IntableStat& rhs) {
    SetValue(_value + rhs._value);
    return *this;
}

IntableStat& IntableStat::operator-(const IntableStat& rhs) {
    SetValue(_value - rhs._value);
    return *this;
}

}  // namespace Quillmoor::Lanefall

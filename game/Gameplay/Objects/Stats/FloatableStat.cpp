#include "game/Gameplay/Objects/Stats/FloatableStat.h"

#include <charconv>

namespace Quillmoor::Lanefall {

void FloatableStat::SetValue(float value) {
    float old = _value;
    _previous = old;
    float bound = _max + _modifier;
    float clamped = value < 0 ? 0.0f : (value > bound ? bound : value);
    _value = clamped;
    if (clamped != old) _valueChangedEvent.Raise(old, clamped);
}

void FloatableStat::ChangeModifier(float modifier) {
    float old = _value;
    _modifier += modifier;
    SetValue(old + modifier);
}

FloatableStat& FloatableStat::operator+(const FloatableStat& rhs) {
    SetValue(_value + rhs._value);
    return *this;
}

FloatableStat& FloatableStat::operator-(const FloatableStat& rhs) {
    SetValue(_value - rhs._value);
    return *this;
}

std::string FloatableStat::ToString() const {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, Stat<float>::Value());
    return std::string(text, result.ptr);
}

}  // namespace Quillmoor::Lanefall

// The part IntableStat and FloatableStat share: the current value, clamped to [0, Max] on every
// write, and a modifier that raises the bound. `Self` is the named stat, so the arithmetic returns
// it. Whether the constructor clamps is the named stat's choice.
#pragma once
#include "game/Gameplay/Objects/Stats/Stat.h"

namespace Quillmoor::Lanefall {

template <class T, class Self>
class BoundedStat : public Stat<T> {
public:
    T Value() const { return _value; }
    // Clamps to [0, Max]; Previous always takes the old value; the event fires only on a change.
    void SetValue(T value) {
        T old = _value;
        this->_previous = old;
        T bound = Max();
        T clamped = value < T{} ? T{} : (value > bound ? bound : value);
        _value = clamped;
        if (clamped != old) this->_valueChangedEvent.Raise(old, clamped);
    }
    T Max() const { return _max + _modifier; }
    // Sets the base bound only: the current value stays as it is until the next write.
    void SetMax(T max) { _max = max; }
    // Moves the bound and the current value together by `modifier`.
    void ChangeModifier(T modifier) {
        T old = _value;
        _modifier += modifier;
        SetValue(old + modifier);
    }

    // Both change and return the left operand, as the battle code expects of stat arithmetic.
    Self& operator+(const Self& rhs) {
        SetValue(_value + rhs.Value());
        return static_cast<Self&>(*this);
    }
    Self& operator-(const Self& rhs) {
        SetValue(_value - rhs.Value());
        return static_cast<Self&>(*this);
    }

protected:
    // The current value starts as `current`, unclamped.
    BoundedStat(T constructionValue, T current, T max) : Stat<T>(constructionValue), _value(current), _max(max) {}

private:
    T _value;
    T _max;
    T _modifier{};
};

}  // namespace Quillmoor::Lanefall

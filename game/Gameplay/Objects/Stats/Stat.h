// The shared part of every battle number: the change notification, the construction-time value and
// the value before the latest write. BoundedStat, under IntableStat and FloatableStat, holds the
// current value.
#pragma once
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall {

template <class T>
class Stat {
public:
    explicit Stat(T value) : _constructionValue(value) {}
    virtual ~Stat() = default;

    // Raised after a write changed the current value, with (before, after).
    engine::Event<T, T>& ValueChangedEvent() { return _valueChangedEvent; }
    // The value given to the constructor. The derived Value() hides it with the current value.
    T Value() const { return _constructionValue; }
    // The current value as it was before the latest write.
    T Previous() const { return _previous; }

protected:
    engine::Event<T, T> _valueChangedEvent;
    T _previous{};

private:
    T _constructionValue;
};

}  // namespace Quillmoor::Lanefall

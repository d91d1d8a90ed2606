// A member that copies of its owner do not take over: a copy starts from T{}, and assigning one
// owner to another leaves the target's own value. For state that belongs to one live instance
// (pointer or drag state, focus, a registration, a subscription) inside a component whose other
// fields Instantiate copies with the defaulted copy constructor.
#pragma once
#include <utility>

namespace engine {

template <class T>
class FreshOnCopy {
public:
    FreshOnCopy() = default;
    FreshOnCopy(T value) : value_(std::move(value)) {}
    FreshOnCopy(const FreshOnCopy&) : value_() {}
    FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
    // Answers the value, not the wrapper, so `a = b = x` sets both (a wrapper-to-wrapper
    // assignment would leave `a` alone).
    T& operator=(T value) {
        value_ = std::move(value);
        return value_;
    }

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
};

}  // namespace engine

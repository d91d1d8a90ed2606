// One registered input handler; each Invoke calls its callback when one is set.
#pragma once
#include <any>
#include <functional>

#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

// Type decides how Code is read: a mouse button for Mouse and Swipe, a key code for Keyboard.
// Touch handlers do not use it.
struct InputEvent {
    int Index = 0;
    int Code = 0;
    Common::InputType Type = Common::InputType::Mouse;
    std::function<void()> InputUpCallback, InputDownCallback, InputCallback;
    std::function<void(std::any)> InputParametrizedCallback;

    void InvokeInputUpCallback() const { if (InputUpCallback) InputUpCallback(); }
    void InvokeInputDownCallback() const { if (InputDownCallback) InputDownCallback(); }
    void InvokeInputCallback() const { if (InputCallback) InputCallback(); }
    // Swipe handlers receive a Common::Direction inside the std::any, so the callback has to cast
    // to exactly that type.
    void InvokeInputParametrizedCallback(std::any value) const {
        if (InputParametrizedCallback) InputParametrizedCallback(std::move(value));
    }
};

}  // namespace Quillmoor::Lanefall

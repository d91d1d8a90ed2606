// Keys, mouse buttons, swipes and touches turned into callbacks, and the fingers the camera drags
// and pinches with.
#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Core/IService.h"
#include "game/Managers/Input/FingerTouch.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall {

class IInputManager : public IService {
public:
    using Callback = std::function<void()>;
    using ParametrizedCallback = std::function<void(std::any)>;

    // `inputCode`: a mouse button, an engine::KeyCode as a number, or for a swipe the button that
    // draws it. Returns the index that unregisters it. Safe from inside an input callback: a
    // handler added there runs from the next frame, one removed there does not run again.
    virtual int RegisterInputHandler(Common::InputType type, int inputCode, Callback onInputUp, Callback onInputDown,
                                     Callback onInput, ParametrizedCallback onInputEndParametrized) = 0;
    virtual void UnregisterInputHandler(int index) = 0;

    virtual bool TouchInBlindArea(engine::Vector2 position) const = 0;
    virtual bool IsInputActive(int code, Common::InputType type) const = 0;
    virtual float GetAxis(const std::string& axis) const = 0;

    virtual bool HasTouches() const = 0;
    virtual int GetAndUseTouch() = 0;
    virtual void FreeTouch(int id) = 0;
    virtual bool IsTouchAvailable(int id) const = 0;
    virtual const FingerTouch* GetTouch(int id) const = 0;
    // The tracked fingers; on a desktop the left mouse button held down is one finger (id 0).
    virtual const std::vector<FingerTouch>& FingerTouches() const = 0;
    // This frame's zoom in pixels of finger spread (> 0 zoom in): a trackpad pinch, Ctrl + wheel
    // and the plain wheel (turned away from the user zooms in).
    virtual float ZoomSpread() const = 0;

    // Gestures wait a moment after a popup appears, so the tap that opened it does not also drag
    // the camera.
    virtual void BlockGestures() = 0;
    virtual bool ReadyToHandleGesture() const = 0;

    virtual bool CanHandleInput() const = 0;
    virtual void SetCanHandleInput(bool canHandle) = 0;
    virtual std::vector<engine::Rect>& BlindArea() = 0;
};

}  // namespace Quillmoor::Lanefall

// Keys, buttons, swipes and touches as callbacks, over the engine's Input of the current world.
// Handlers run in registration order through one engine::Event, so registering or unregistering
// from inside a callback is safe. On a desktop (no touch mode) the left mouse button held down is
// tracked as one finger (id 0), so the camera drags the same way on both.
#pragma once
#include <map>
#include <mutex>

#include "engine/core/Event.h"
#include "game/Managers/Input/GestureBlock.h"
#include "game/Managers/Input/InputEvent.h"
#include "game/Managers/Interfaces/IInputManager.h"

namespace engine { class Input; }

namespace Quillmoor::Lanefall {

class InputManager : public IInputManager {
public:
    // Wheel notches become this many pixels of finger spread for the zoom.
    static constexpr float WheelNotchSpread = 40.0f;
    static constexpr int PointerFingerId = 0;

    InputManager();
    void Init() override;
    void Update() override;
    void Dispose() override;

    int RegisterInputHandler(Common::InputType type, int inputCode, Callback onInputUp, Callback onInputDown,
                             Callback onInput, ParametrizedCallback onInputEndParametrized) override;
    void UnregisterInputHandler(int index) override;

    bool TouchInBlindArea(engine::Vector2 position) const override;
    static bool TouchInTouchArea(engine::Vector2 position, const engine::Rect& area) { return area.Contains(position); }
    bool IsInputActive(int code, Common::InputType type) const override;
    float GetAxis(const std::string& axis) const override;

    bool HasTouches() const override { return !_fingerTouches.empty(); }
    int GetAndUseTouch() override;
    void FreeTouch(int id) override;
    bool IsTouchAvailable(int id) const override { return GetTouch(id) != nullptr; }
    const FingerTouch* GetTouch(int id) const override;
    const std::vector<FingerTouch>& FingerTouches() const override { return _fingerTouches; }
    float ZoomSpread() const override { return _zoomSpread; }

    void BlockGestures() override { _gestureBlock.Block(); }
    bool ReadyToHandleGesture() const override { return _gestureBlock.Ready(); }

    bool CanHandleInput() const override { return _canHandleInput; }
    void SetCanHandleInput(bool canHandle) override { _canHandleInput = canHandle; }
    std::vector<engine::Rect>& BlindArea() override { return _blindArea; }

    float SwipeDeltaY = 0, SwipeDeltaX = 0;

private:
    static engine::Input& EngineInput();
    std::vector<engine::Touch> CurrentTouches(const engine::Input& input);
    void TrackFingers(const std::vector<engine::Touch>& touches);
    void Dispatch(const InputEvent& handler, const engine::Input& input, float deltaTime);
    void DispatchSwipe(const InputEvent& handler, const engine::Input& input);
    void DispatchTouch(const InputEvent& handler, float deltaTime);

    std::recursive_mutex _sync;
    engine::Event<float> _inputHandlers;
    std::map<int, engine::EventHandle> _handlerIndex;
    int _customFreeIndex = 0;
    engine::Vector2 _startTouchPosition;
    std::vector<FingerTouch> _fingerTouches;
    float _holdDifference = 0;
    bool _canHandleInput = false;
    std::vector<engine::Rect> _blindArea;
    float _zoomSpread = 0;
    engine::Vector2 _pointerPosition;  // the desktop finger's last place
    GestureBlock _gestureBlock;
};

}  // namespace Quillmoor::Lanefall

/*
 * Polls the engine's input once per frame and turns it into calls of registered handlers. Update
 * first advances the gesture block, the zoom spread and the list of tracked fingers, then raises
 * one event whose subscribers each pass their InputEvent to Dispatch. That order lets handlers see
 * the current frame's fingers. Other code can also query keys, axes and fingers directly, or
 * reserve a finger for itself by id. Init must run first, since input handling is off until then.
 */
#include "game/Managers/InputManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace Quillmoor::Lanefall {

using Common::InputType;
using engine::TouchPhase;
using engine::Vector2;

// A swipe must cover more than a sixth of the screen: on a 600 by 1200 screen that is 100 pixels
// sideways or 200 vertically. The size is read once, and without a current world both thresholds
// stay 0.
InputManager::InputManager() {
    if (!engine::World::HasCurrent()) return;
    const auto& screen = engine::World::Current().Subsystem<engine::Screen>();
    SwipeDeltaY = static_cast<float>(screen.height) / 6.0f;
    SwipeDeltaX = static_cast<float>(screen.width) / 6.0f;
}

// _customFreeIndex is deliberately left running, so an index handed out before this call can never
// match a handler registered after it.
void InputManager::Init() {
    std::lock_guard lock(_sync);
    _canHandleInput = true;
    _inputHandlers.Clear();
    _handlerIndex.clear();
    _blindArea.clear();
    _fingerTouches.clear();
}

void InputManager::Dispose() {
    std::lock_guard lock(_sync);
    _inputHandlers.Clear();
    _handlerIndex.clear();
}

engine::Input& InputManager::EngineInput() { return engine::World::Current().Subsystem<engine::Input>(); }

void InputManager::Update() {
    // While input is switched off nothing advances: the finger list and zoom spread keep their
    // last values and a gesture block does not run down.
    if (!_canHandleInput || !engine::World::HasCurrent()) return;
    auto& world = engine::World::Current();
    const engine::Input& input = world.Subsystem<engine::Input>();
    // Unscaled time lets the gesture block run out even when the game's time scale is zero.
    const float deltaTime = world.time().unscaledDeltaTime();
    _gestureBlock.Update(deltaTime);
    // Pinch and wheel are added into one value: a pinch of 10 with one wheel step gives 10 + 40 =
    // 50.
    _zoomSpread = input.zoomDelta() + input.scrollDelta().y * WheelNotchSpread;
    TrackFingers(CurrentTouches(input));

    // Held while the callbacks run. The mutex is recursive, so a callback can register or
    // unregister on this thread, while other threads wait until all handlers are done.
    std::lock_guard lock(_sync);
    if (_handlerIndex.empty()) return;
    _inputHandlers.Raise(deltaTime);
}

// A touch screen gives the touches themselves; a mouse gives one finger while its left button is
// down, whose phases follow the button and the pointer's moves.
std::vector<engine::Touch> InputManager::CurrentTouches(const engine::Input& input) {
    std::vector<engine::Touch> touches;
    if (input.touchMode()) {
        for (int i = 0; i < input.touchCount(); ++i) touches.push_back(input.GetTouch(i));
        return touches;
    }
    const bool down = input.GetMouseButtonDown(0), held = input.GetMouseButton(0), up = input.GetMouseButtonUp(0);
    // The release frame still yields a touch, so handlers can see the Ended phase; the frame after
    // it yields none and TrackFingers drops the finger.
    if (!down && !held && !up) return touches;
    const Vector2 position = input.mousePosition();
    engine::Touch touch;
    touch.fingerId = PointerFingerId;
    touch.position = position;
    if (down) {
        // A press and release within the same frame is reported as Ended straight away. No delta
        // is set on a press, because _pointerPosition still holds the place where the previous
        // drag ended.
        touch.phase = up && !held ? TouchPhase::Ended : TouchPhase::Began;
    } else {
        touch.deltaPosition = position - _pointerPosition;
        // Moving from (100, 50) to (103, 54) gives a delta of (3, 4) with length 5, hence Moved; a
        // zero delta is Stationary.
        if (!held) touch.phase = TouchPhase::Ended;
        else touch.phase = touch.deltaPosition.Magnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    // Has to follow the delta calculation, which needs the previous position.
    _pointerPosition = position;
    touches.push_back(touch);
    return touches;
}

// A finger the engine no longer reports is dropped wherever it sits in the list, so the fingers
// that stay down keep their records.
void InputManager::TrackFingers(const std::vector<engine::Touch>& touches) {
    std::erase_if(_fingerTouches, [&](const FingerTouch& finger) {
        return std::none_of(touches.begin(), touches.end(), [&](const engine::Touch& t) { return t.fingerId == finger.id; });
    });
    for (const auto& touch : touches) {
        auto it = std::find_if(_fingerTouches.begin(), _fingerTouches.end(), [&](const FingerTouch& f) { return f.id == touch.fingerId; });
        // Only the engine's record is replaced, so touchStarted, startPosition and inUse survive
        // from frame to frame. A finger that was dropped and comes back starts with a fresh
        // record.
        if (it != _fingerTouches.end()) it->touch = touch;
        else _fingerTouches.push_back(FingerTouch{touch.fingerId, touch});
    }
}

int InputManager::RegisterInputHandler(InputType type, int inputCode, Callback onInputUp, Callback onInputDown,
                                       Callback onInput, ParametrizedCallback onInputEndParametrized) {
    std::lock_guard lock(_sync);
    InputEvent handler{_customFreeIndex++, inputCode, type, std::move(onInputUp), std::move(onInputDown), std::move(onInput),
                       std::move(onInputEndParametrized)};
    // Copied out before the handler is moved into the closure below.
    const int index = handler.Index;
    _handlerIndex[index] = _inputHandlers.Add([this, handler = std::move(handler)](float deltaTime) {
        Dispatch(handler, EngineInput(), deltaTime);
    });
    return index;
}

// An unknown or already removed index is ignored, so unregistering twice does no harm.
void InputManager::UnregisterInputHandler(int index) {
    std::lock_guard lock(_sync);
    auto it = _handlerIndex.find(index);
    if (it == _handlerIndex.end()) return;
    _inputHandlers.Remove(it->second);
    _handlerIndex.erase(it);
}

// The held, up and down checks are independent, so one handler can get several callbacks in a
// frame, in that order.
void InputManager::Dispatch(const InputEvent& handler, const engine::Input& input, float deltaTime) {
    switch (handler.Type) {
    case InputType::Mouse:
        if (input.GetMouseButton(handler.Code)) handler.InvokeInputCallback();
        if (input.GetMouseButtonUp(handler.Code)) handler.InvokeInputUpCallback();
        if (input.GetMouseButtonDown(handler.Code)) handler.InvokeInputDownCallback();
        break;
    case InputType::Keyboard: {
        const auto key = static_cast<engine::KeyCode>(handler.Code);
        if (input.GetKey(key)) handler.InvokeInputCallback();
        if (input.GetKeyUp(key)) handler.InvokeInputUpCallback();
        if (input.GetKeyDown(key)) handler.InvokeInputDownCallback();
        break;
    }
    case InputType::Swipe: DispatchSwipe(handler, input); break;
    case InputType::Touch: DispatchTouch(handler, deltaTime); break;
    }
}

// Screen y grows downwards here; the vertical component is turned so that "up" is the way a
// finger moves towards the top of the screen, as on a phone.
void InputManager::DispatchSwipe(const InputEvent& handler, const engine::Input& input) {
    if (input.GetMouseButtonDown(handler.Code)) _startTouchPosition = input.mousePosition();
    if (!input.GetMouseButtonUp(handler.Code)) return;
    const Vector2 now = input.mousePosition();
    // Positive x means the finger went left and positive y that it went down. From (300, 400) to
    // (310, 150) the delta is (-10, -250); with a vertical threshold of 200 this is reported as
    // Up.
    const Vector2 delta{_startTouchPosition.x - now.x, now.y - _startTouchPosition.y};
    const float length = delta.Magnitude();
    // The length check avoids dividing by zero when the button is released where it was pressed;
    // the direction then stays Undefined and no callback runs.
    const Vector2 n = length > 0.00001f ? Vector2{delta.x / length, delta.y / length} : Vector2{};
    Common::Direction direction = Common::Direction::Undefined;
    if (std::abs(n.y) > std::abs(n.x) && std::abs(delta.y) > SwipeDeltaY)
        direction = n.y >= 0 ? Common::Direction::Down : Common::Direction::Up;
    else if (std::abs(delta.x) > SwipeDeltaX)
        direction = n.x >= 0 ? Common::Direction::Left : Common::Direction::Right;
    if (direction != Common::Direction::Undefined) handler.InvokeInputParametrizedCallback(direction);
}

void InputManager::DispatchTouch(const InputEvent& handler, float deltaTime) {
    for (auto& finger : _fingerTouches) {
        const TouchPhase phase = finger.touch.phase;
        if (!finger.touchStarted) {
            // A finger counts as started only from its Began phase; one first seen in another
            // phase is skipped. The down callback runs once, and the held callback no earlier than
            // the next frame.
            if (phase != TouchPhase::Began) continue;
            finger.touchStarted = true;
            finger.startPosition = finger.touch.position;
            handler.InvokeInputDownCallback();
            continue;
        }
        const bool still = (finger.touch.position - finger.startPosition).Magnitude() < _holdDifference;
        if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
            if (still) finger.holdTime += deltaTime;
            handler.InvokeInputCallback();
        } else if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            if (still) handler.InvokeInputUpCallback();
            finger.touchStarted = false;
            finger.startPosition = {};
            finger.holdTime = 0;
        }
    }
}

bool InputManager::TouchInBlindArea(Vector2 position) const {
    return std::any_of(_blindArea.begin(), _blindArea.end(), [&](const engine::Rect& r) { return TouchInTouchArea(position, r); });
}

// For touches the code is a finger id, looked up in the engine's own list and not in
// _fingerTouches. A swipe has no lasting state, so it is never active.
bool InputManager::IsInputActive(int code, InputType type) const {
    const engine::Input& input = EngineInput();
    switch (type) {
    case InputType::Touch:
        for (int i = 0; i < input.touchCount(); ++i)
            if (input.GetTouch(i).fingerId == code) return true;
        return false;
    case InputType::Keyboard: return input.GetKey(static_cast<engine::KeyCode>(code));
    case InputType::Mouse: return input.GetMouseButton(code);
    case InputType::Swipe: return false;
    }
    return false;
}

// The engine has no named axes; the usual ones are made from the arrow keys, WASD and the wheel.
float InputManager::GetAxis(const std::string& axis) const {
    const engine::Input& input = EngineInput();
    // Opposite keys cancel out: Left with D gives 1 - 1 = 0, while Right with D still gives 1. An
    // unknown axis name ends in 0.
    auto pair = [&](engine::KeyCode negA, engine::KeyCode negB, engine::KeyCode posA, engine::KeyCode posB) {
        return (input.GetKey(posA) || input.GetKey(posB) ? 1.0f : 0.0f) - (input.GetKey(negA) || input.GetKey(negB) ? 1.0f : 0.0f);
    };
    using engine::KeyCode;
    if (axis == "Horizontal") return pair(KeyCode::Left, KeyCode::A, KeyCode::Right, KeyCode::D);
    if (axis == "Vertical") return pair(KeyCode::Down, KeyCode::S, KeyCode::Up, KeyCode::W);
    if (axis == "Mouse ScrollWheel") return input.scrollDelta().y;
    return 0;
}

// Reserves the first free finger in list order and returns its id, or -1 when none is free. The
// reservation lasts until FreeTouch or until the finger is lifted and its record dropped.
int InputManager::GetAndUseTouch() {
    for (auto& finger : _fingerTouches)
        if (!finger.inUse) {
            finger.inUse = true;
            return finger.id;
        }
    return -1;
}

void InputManager::FreeTouch(int id) {
    for (auto& finger : _fingerTouches)
        if (finger.id == id) finger.inUse = false;
}

// The pointer leads into _fingerTouches, which TrackFingers may shrink or grow on the next Update,
// so keep the id and look the finger up again each frame.
const FingerTouch* InputManager::GetTouch(int id) const {
    for (const auto& finger : _fingerTouches)
        if (finger.id == id) return &finger;
    return nullptr;
}

}  // namespace Quillmoor::Lanefall

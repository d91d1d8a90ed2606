#include "engine/backends/sdl/SdlInput.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace engine {

SdlInput::SdlInput() {
    initialised_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!initialised_) Log::Warning(std::string("input: SDL events unavailable: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInput::Poll(Input& input) {
    input.BeginFrame();
    input.SetClipboard(clipboard_);
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, input);
}

KeyCode SdlInput::MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return LetterKey(static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return DigitKey(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return FunctionKey(1 + (key - SDLK_F1));
    switch (key) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
    }
}

namespace {
// SDL gives pointer positions in window points; the Screen, and so the UI, is in drawable pixels.
Vector2 ToPixels(float x, float y) {
    float scale = World::HasCurrent() ? Screen::Current().pixelsPerPoint : 1.0f;
    return {x * scale, y * scale};
}
}  // namespace

// Finger coordinates are 0..1 of the window; pointers are in drawable pixels like the mouse.
Vector2 SdlInput::FingerPosition(const SDL_TouchFingerEvent& finger) const {
    int w = 0, h = 0;
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    if (!window) window = SDL_GetMouseFocus();
    if (!window) window = SDL_GetKeyboardFocus();
    if (window) SDL_GetWindowSize(window, &w, &h);
    else if (World::HasCurrent()) {
        w = Screen::Current().width;
        h = Screen::Current().height;
    }
    if (window) return ToPixels(finger.x * static_cast<float>(w), finger.y * static_cast<float>(h));
    return {finger.x * static_cast<float>(w), finger.y * static_cast<float>(h)};
}

// SDL finger ids are large and arbitrary; touches get the smallest free id, as players expect.
int SdlInput::FingerId(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -2;
    auto used = [this](int candidate) {
        for (auto& [sdl, id] : fingers_)
            if (id == candidate) return true;
        return false;
    };
    int id = 0;
    while (used(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlInput::Focus(bool focused) {
    if (!World::HasCurrent()) return;
    Application& app = Application::Current();
    if (app.isFocused() == focused) return;
    app.SetFocused(focused);
    World::Current().SendApplicationFocus(focused);
}

// SDL's y grows as the wheel turns away from the user, its x as the view goes right; a flipped
// wheel (natural scrolling) is already signed the way the user's system wants the content to move,
// so the values are taken as they come and only turned into the engine's content-follows-finger
// axes.
void SdlInput::Wheel(const SDL_MouseWheelEvent& wheel, Input& input) const {
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
    if (input.controlHeld()) {
        // Browsers zoom in on Ctrl + wheel away, and some trackpads send their pinch this way.
        input.FeedZoom(wheel.preciseY * kPinchPixelsPerNotch);
        return;
    }
    input.FeedScroll(Vector2{-wheel.preciseX, wheel.preciseY});
}

// Gestures on a touch screen are also finger touches, where the game pinches from the touches
// themselves; only a trackpad's gesture becomes zoom. dDist is in the device's 0..1 units.
void SdlInput::Pinch(const SDL_MultiGestureEvent& gesture, Input& input) const {
    if (SDL_GetTouchDeviceType(gesture.touchId) == SDL_TOUCH_DEVICE_DIRECT) return;
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetMouseFocus()) SDL_GetWindowSize(window, &w, &h);
    else if (World::HasCurrent()) h = Screen::Current().height;
    input.FeedZoom(gesture.dDist * static_cast<float>(h));
}

void SdlInput::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        input.FeedQuit();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches arrive as finger events; SDL's mouse copies of them would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        MouseButton button = MouseButton::Left;
        if (e.button.button == SDL_BUTTON_RIGHT) button = MouseButton::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE) button = MouseButton::Middle;
        else if (e.button.button != SDL_BUTTON_LEFT) break;
        input.FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                              ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.FeedPointer({PointerEvent::Type::Move, -1, ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // A trackpad's fingers move the mouse (and pinch as a gesture); they are not screen touches.
        SDL_TouchDeviceType device = SDL_GetTouchDeviceType(e.tfinger.touchId);
        if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) break;
        int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                    : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                             : PointerEvent::Type::Move;
        input.FeedPointer({type, id, FingerPosition(e.tfinger)});
        if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode key = MapKey(e.key.keysym.sym);
        if (key == KeyCode::None) break;
        if (e.key.repeat) {
            if (e.type == SDL_KEYDOWN) input.FeedKeyRepeat(key);
        } else {
            input.FeedKey(key, e.type == SDL_KEYDOWN);
        }
        break;
    }
    case SDL_TEXTINPUT:
        input.FeedText(e.text.text);
        break;
    case SDL_MOUSEWHEEL:
        Wheel(e.wheel, input);
        break;
    case SDL_MULTIGESTURE:
        Pinch(e.mgesture, input);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Focus(false);
        break;
    default:
        break;
    }
}

}  // namespace engine

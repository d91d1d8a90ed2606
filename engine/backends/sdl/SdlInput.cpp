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
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, input);
}

KeyCode SdlInput::MapKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_a: return KeyCode::A;
    case SDLK_d: return KeyCode::D;
    case SDLK_s: return KeyCode::S;
    case SDLK_w: return KeyCode::W;
    case SDLK_q: return KeyCode::Q;
    case SDLK_e: return KeyCode::E;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F2: return KeyCode::F2;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_1: return KeyCode::Alpha1;
    case SDLK_2: return KeyCode::Alpha2;
    case SDLK_3: return KeyCode::Alpha3;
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

void SdlInput::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        input.FeedQuit();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        input.FeedPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up, -1,
                           ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.FeedPointer({PointerEvent::Type::Move, -1, ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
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
        if (e.key.repeat) break;
        KeyCode key = MapKey(e.key.keysym.sym);
        if (key != KeyCode::None) input.FeedKey(key, e.type == SDL_KEYDOWN);
        break;
    }
    case SDL_TEXTINPUT:
        input.FeedText(e.text.text);
        break;
    case SDL_MOUSEWHEEL: {
        float delta = e.wheel.preciseY;
        input.FeedScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -delta : delta);
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Focus(false);
        break;
    default:
        break;
    }
}

}  // namespace engine

// Pushes real SDL events through SDL's queue (dummy video driver, set by the test entry) and
// reads what reaches Input.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backends/sdl/SdlInput.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace engine::test {
namespace {

class FocusWatcher : public ComponentOf<FocusWatcher> {
public:
    static constexpr const char* kTypeName = "FocusWatcher";
    std::vector<bool> calls;
    void OnApplicationFocus(bool focus) override { calls.push_back(focus); }
};

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = SDL_GetWindowID(window);
        Push(e);
    }
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }

    World world;
    SDL_Window* window = nullptr;
    Input input;
};

TEST_F(SdlInputTest, TheMouseIsPointerMinusOneAndItsTouchCopiesAreIgnored) {
    SdlInput source;
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    Mouse(SDL_MOUSEMOTION, 35, 45);
    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEBUTTONDOWN, 2, 2, 0, SDL_BUTTON_RIGHT);
    source.Poll(input);
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    EXPECT_EQ(input.pointerEvents()[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(input.pointerEvents()[0].pointerId, -1);
    EXPECT_EQ(input.pointerEvents()[1].type, PointerEvent::Type::Move);
    EXPECT_EQ(input.mousePosition(), Vector2(35, 45));
    EXPECT_TRUE(input.GetMouseButtonDown(0));

    Mouse(SDL_MOUSEBUTTONUP, 35, 45);
    source.Poll(input);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, FingersBecomeTouchesInWindowCoordinatesWithSmallIds) {
    SdlInput source;
    input.SetTouchMode(true);
    Finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f);
    source.Poll(input);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 25));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, Vector2(20, 90));

    Finger(SDL_FINGERMOTION, 987654321, 0.625f, 0.25f);
    Finger(SDL_FINGERUP, 987654321, 0.625f, 0.25f);
    source.Poll(input);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(125, 25));

    // The freed id goes to the next finger down.
    Finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f);
    source.Poll(input);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
}

TEST_F(SdlInputTest, KeysTextWheelAndQuitAreFed) {
    SdlInput source;
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Key(SDL_KEYDOWN, SDLK_w);
    Key(SDL_KEYDOWN, SDLK_z);  // not an engine key
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Привет", sizeof(text.text.text));
    Push(text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Push(wheel);
    source.Poll(input);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
    EXPECT_EQ(input.inputString(), "Привет");
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), -1.5f);
    EXPECT_FALSE(input.quitRequested());

    Key(SDL_KEYDOWN, SDLK_w, true);  // auto-repeat
    Key(SDL_KEYUP, SDLK_ESCAPE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    source.Poll(input);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(input.quitRequested());
}

TEST_F(SdlInputTest, FocusChangesReachTheApplicationAndTheWorldOnce) {
    SdlInput source;
    auto* watcher = world.CreateObject("Watcher")->AddComponent<FocusWatcher>();
    auto focus = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(window);
        Push(e);
    };
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    source.Poll(input);
    EXPECT_FALSE(Application::Current().isFocused());
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    source.Poll(input);
    EXPECT_TRUE(Application::Current().isFocused());
    EXPECT_EQ(watcher->calls, (std::vector<bool>{false, true}));
}

TEST(SdlInputKeys, EngineKeysMapAndOthersAreNone) {
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_RETURN, KeyCode::Return},
        {SDLK_1, KeyCode::Alpha1},       {SDLK_F3, KeyCode::F3},           {SDLK_LEFT, KeyCode::Left},
        {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_x, KeyCode::None},
    };
    for (auto& [sdl, key] : cases) EXPECT_EQ(SdlInput::MapKey(sdl), key) << SDL_GetKeyName(sdl);
}

}  // namespace
}  // namespace engine::test

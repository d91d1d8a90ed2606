// Pushes real SDL events through SDL's queue (dummy video driver, set by the test entry) and
// reads what reaches Input.
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>

#include "engine/backends/sdl/SdlInput.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace engine::test {
namespace {

// Records each focus callback in order, so a test can check how often it was called as well as the
// last value.
class FocusWatcher : public ComponentOf<FocusWatcher> {
public:
    static constexpr const char* kTypeName = "FocusWatcher";
    std::vector<bool> calls;
    void OnApplicationFocus(bool focus) override { calls.push_back(focus); }
};

// Each test gets its own window and Input. The helpers put hand-built events into SDL's queue; the
// test creates its SdlInput after SetUp, when video is up, and each Poll then carries the queued
// events into input as one frame would.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        // The 200x100 size matters: finger positions are fractions of the window, and the expected
        // touch positions are worked out from it.
        window = SDL_CreateWindow("input", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // Creating a window queues events of its own. Pumping brings them into the queue and
        // flushing drops them, so the first Poll sees only what the test pushed.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Also runs after a skipped or failed SetUp, so the window may be null and video may not be
    // initialised.
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // SDL copies the event into its queue, so the local may go away. It returns 1 when queued, 0
    // when filtered out and a negative value on error. A failed ASSERT leaves only this helper,
    // not the calling test.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Motion and button events use different members of the SDL_Event union, hence the branch; for
    // motion the button argument is ignored. A which of SDL_TOUCH_MOUSEID marks a mouse event SDL
    // made from a touch.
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
    // x and y are fractions of the window from 0 to 1, as SDL reports fingers; the window id tells
    // whose size to scale by.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = SDL_GetWindowID(window);
        Push(e);
    }
    // Only the keycode is set, while scancode and modifiers stay zero, so the source has to work
    // from keysym.sym.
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
    // Four events went in and two come out: the touch copy at 1,1 and the right button at 2,2 make
    // no pointer event, and neither moves the mouse position from 35,45.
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
    // SDL's ids can be huge, so small ones are handed out in the order fingers go down: 987654321
    // becomes 0 and 42 becomes 1. Positions are scaled by the window: 0.5 * 200 = 100 and 0.25 *
    // 100 = 25.
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 25));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, Vector2(20, 90));

    Finger(SDL_FINGERMOTION, 987654321, 0.625f, 0.25f);
    Finger(SDL_FINGERUP, 987654321, 0.625f, 0.25f);
    source.Poll(input);
    // Motion and release arrive in the same Poll; the touch reports the final phase and still the
    // last position, 0.625 * 200 = 125.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(125, 25));

    // The freed id goes to the next finger down.
    Finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f);
    source.Poll(input);
    // The ended touch is gone by this Poll, leaving finger 42 with id 1 at index 0. The new finger
    // takes index 1 but the freed id 0, so an index is not a fingerId.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
}

TEST_F(SdlInputTest, KeysTextWheelAndQuitAreFed) {
    SdlInput source;
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Key(SDL_KEYDOWN, SDLK_w);
    Key(SDL_KEYDOWN, SDLK_CAPSLOCK);  // not an engine key
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed buffer, so the copy is bounded by that buffer's size.
    SDL_strlcpy(text.text.text, "Привет", sizeof(text.text.text));
    Push(text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The whole-number y stays 0, so the expected 1.5 can only come from the precise field.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Push(wheel);
    source.Poll(input);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
    EXPECT_EQ(input.inputString(), "Привет");
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 1.5f);  // natural scrolling signs it as the system does
    EXPECT_FALSE(input.quitRequested());

    Key(SDL_KEYDOWN, SDLK_w, true);  // auto-repeat
    Key(SDL_KEYUP, SDLK_ESCAPE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    source.Poll(input);
    // W was never released: the repeat must not count as a new press, yet the key still reads as
    // held.
    EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(input.quitRequested());
}

TEST_F(SdlInputTest, FocusChangesReachTheApplicationAndTheWorldOnce) {
    SdlInput source;
    auto* watcher = world.CreateObject("Watcher")->AddComponent<FocusWatcher>();
    // Pushes a window event carrying the fixture window's id.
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
    // Two losses in one Poll give a single false, and the later gain a single true; a callback for
    // each event would give three entries.
    EXPECT_EQ(watcher->calls, (std::vector<bool>{false, true}));
}

// Needs no fixture, because MapKey is static and takes only a keycode. Several SDL keys may share
// one engine key, as both Enter keys do, and a key without a counterpart gives None.
TEST(SdlInputKeys, EngineKeysMapAndOthersAreNone) {
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_RETURN, KeyCode::Return},
        {SDLK_1, KeyCode::Alpha1},       {SDLK_F3, KeyCode::F3},           {SDLK_LEFT, KeyCode::Left},
        {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_x, KeyCode::X}, {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (auto& [sdl, key] : cases) EXPECT_EQ(SdlInput::MapKey(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(SdlInputTest, TheRightAndMiddleButtonsAreStateNotPointerEvents) {
    SdlInput source;
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_MIDDLE);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_X1);
    source.Poll(input);
    EXPECT_TRUE(input.pointerEvents().empty());
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Middle));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    Mouse(SDL_MOUSEBUTTONUP, 10, 10, 0, SDL_BUTTON_RIGHT);
    source.Poll(input);
    // The plain numbers are the same buttons as the enum: 1 is Right, just released, and 2 is
    // Middle, still held from the first Poll.
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_TRUE(input.GetMouseButton(2));
}

TEST_F(SdlInputTest, EveryDesktopKeyMaps) {
    // A set keeps distinct values only, so 26 letters, 10 digits and 12 function keys give 48 just
    // when no two share an engine key.
    std::set<KeyCode> seen;
    for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k) seen.insert(SdlInput::MapKey(k));
    for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k) seen.insert(SdlInput::MapKey(k));
    for (SDL_Keycode k : {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5, SDLK_F6, SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12})
        seen.insert(SdlInput::MapKey(k));
    EXPECT_EQ(seen.size(), 48u);
    EXPECT_EQ(seen.count(KeyCode::None), 0u);
    // The count proves the keys distinct but not rightly paired, so one from each group is checked
    // by value.
    EXPECT_EQ(SdlInput::MapKey(SDLK_q), KeyCode::Q);
    EXPECT_EQ(SdlInput::MapKey(SDLK_7), KeyCode::Alpha7);
    EXPECT_EQ(SdlInput::MapKey(SDLK_F11), KeyCode::F11);
    const std::pair<SDL_Keycode, KeyCode> named[] = {
        {SDLK_ESCAPE, KeyCode::Escape},       {SDLK_AC_BACK, KeyCode::Escape},     {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return},       {SDLK_KP_ENTER, KeyCode::Return},    {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_DELETE, KeyCode::Delete},       {SDLK_TAB, KeyCode::Tab},            {SDLK_LEFT, KeyCode::Left},
        {SDLK_RIGHT, KeyCode::Right},         {SDLK_UP, KeyCode::Up},              {SDLK_DOWN, KeyCode::Down},
        {SDLK_HOME, KeyCode::Home},           {SDLK_END, KeyCode::End},            {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KeyCode::PageDown},   {SDLK_LSHIFT, KeyCode::LeftShift},   {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LCTRL, KeyCode::LeftControl},   {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_RALT, KeyCode::RightAlt},       {SDLK_CAPSLOCK, KeyCode::None}};
    for (auto [sdl, key] : named) EXPECT_EQ(SdlInput::MapKey(sdl), key) << SDL_GetKeyName(sdl);
}

TEST_F(SdlInputTest, RepeatsAreFedAsRepeatsNotPresses) {
    SdlInput source;
    Key(SDL_KEYDOWN, SDLK_BACKSPACE);
    source.Poll(input);
    Key(SDL_KEYDOWN, SDLK_BACKSPACE, true);
    Key(SDL_KEYDOWN, SDLK_BACKSPACE, true);
    source.Poll(input);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Backspace));
    // The press belonged to the first Poll. The second holds the two repeats alone, so held keys
    // still produce keyboard events without GetKeyDown turning true.
    ASSERT_EQ(input.keyboardEvents().size(), 2u);
    EXPECT_EQ(input.keyboardEvents()[0].type, KeyboardEvent::Type::Repeat);
}

// The wheel turned away from the user reads as a finger pulling the content down; a flipped
// (natural) wheel is taken as the system signs it; with Ctrl it zooms instead.
TEST_F(SdlInputTest, WheelSignsFollowAFingerAndCtrlWheelZooms) {
    SdlInput source;
    struct Case {
        float x, y;
        Uint32 direction;
        bool control;
        Vector2 scroll;
        float zoom;
    };
    // Vertical input keeps its sign, while horizontal input is negated: x 1 scrolls by -1. With
    // Ctrl the scroll is zero and the notches become zoom, so -0.5 gives minus half of
    // kPinchPixelsPerNotch.
    const Case cases[] = {{0, 1, SDL_MOUSEWHEEL_NORMAL, false, {0, 1}, 0},
                          {0, -2, SDL_MOUSEWHEEL_NORMAL, false, {0, -2}, 0},
                          {1, 0, SDL_MOUSEWHEEL_NORMAL, false, {-1, 0}, 0},
                          {0, 1.5f, SDL_MOUSEWHEEL_FLIPPED, false, {0, 1.5f}, 0},
                          {0, 1, SDL_MOUSEWHEEL_NORMAL, true, {0, 0}, SdlInput::kPinchPixelsPerNotch},
                          {0, -0.5f, SDL_MOUSEWHEEL_NORMAL, true, {0, 0}, -0.5f * SdlInput::kPinchPixelsPerNotch}};
    // All cases share one source and one Input, so each also checks that the previous scroll and
    // zoom do not carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // Ctrl goes down before the wheel event and up after it within the same Poll, so its state
        // must be followed event by event. Pushed events do not change SDL's own keyboard state,
        // so asking SDL for the modifiers would miss it.
        if (c.control) Key(SDL_KEYDOWN, SDLK_LCTRL);
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.preciseX = c.x;
        wheel.wheel.preciseY = c.y;
        wheel.wheel.direction = c.direction;
        Push(wheel);
        if (c.control) Key(SDL_KEYUP, SDLK_LCTRL);
        source.Poll(input);
        EXPECT_EQ(input.scrollDelta(), c.scroll);
        EXPECT_FLOAT_EQ(input.zoomDelta(), c.zoom);
    }
}

TEST_F(SdlInputTest, ATrackpadPinchIsZoomInPixelsOfTheWindow) {
    SdlInput source;
    SDL_Event pinch{};
    pinch.type = SDL_MULTIGESTURE;
    pinch.mgesture.touchId = 12345;  // no such device: not a touch screen
    // SDL gives the change in finger distance as a fraction of the touch surface, not in pixels,
    // so it needs a scale.
    pinch.mgesture.dDist = 0.1f;
    pinch.mgesture.numFingers = 2;
    Push(pinch);
    // Without a focused window the screen's height is the scale.
    world.Subsystem<Screen>().height = 100;
    source.Poll(input);
    // Only the sign and an upper bound of 0.1 * 1000 = 100 pixels are fixed here, not the exact
    // zoom.
    EXPECT_GT(input.zoomDelta(), 0) << "fingers apart zoom in";
    EXPECT_LE(input.zoomDelta(), 0.1f * 1000);
}

TEST_F(SdlInputTest, TheClipboardIsTheSystems) {
    SdlInput source;
    // The source meets this Input only through Poll, so the system clipboard cannot be behind
    // input.clipboard() before the first call.
    source.Poll(input);
    input.clipboard().SetText("Привет");
    // SDL allocates the returned text, and the caller must release it with SDL_free.
    char* system = SDL_GetClipboardText();
    EXPECT_STREQ(system, "Привет");
    SDL_free(system);
    // Changed behind Input's back: GetText has to ask the system again and not return what SetText
    // was last given.
    SDL_SetClipboardText("from elsewhere");
    EXPECT_EQ(input.clipboard().GetText(), "from elsewhere");
}

}  // namespace
}  // namespace engine::test

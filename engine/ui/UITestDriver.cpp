/*
 * Drives the UI by feeding pointer, text and key events into Input and letting the EventSystem
 * process them. Actions are built from Frame calls, each of which begins an input frame, feeds it
 * and then processes it. Object paths go through Find, and ScreenCenterOf turns them into screen
 * points after a layout pass.
 */
#include "engine/ui/UITestDriver.h"

#include <functional>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Vector2 ScreenSizeOf(World& world) {
    Screen& s = world.Subsystem<Screen>();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Frame(World& world, const std::function<void(Input&)>& feed) {
    Input& input = world.Subsystem<Input>();
    input.BeginFrame();
    feed(input);
    world.Subsystem<EventSystem>().Process(world);
}
}  // namespace

GameObject* UITestDriver::Find(World& world, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // The active scene is searched first, so it wins when both scenes have an object at the path.
    for (Scene* scene : {&world.activeScene(), &world.dontDestroyScene()})
        for (auto& root : scene->roots()) {
            if (root->name() != first || root->IsDestroying()) continue;
            // A root that matches by name but lacks the rest of the path doesn't end the search; a
            // later root of the same name may still have it.
            if (Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest)) return t->gameObject();
        }
    // Callers use the result without a null check, so a missing object has to throw.
    throw std::runtime_error("UITestDriver: no object at \"" + std::string(path) + "\"");
}

Vector2 UITestDriver::ScreenCenterOf(World& world, std::string_view path) {
    GameObject* o = Find(world, path);
    RectTransform* rt = RectTransform::Of(o);
    if (!rt) throw std::runtime_error("UITestDriver: \"" + std::string(path) + "\" has no RectTransform");
    Vector2 screen = ScreenSizeOf(world);
    // Layout runs before the centre is read, as it may still move or resize the rect.
    LayoutSystem::Run(world, screen);
    return rt->ScreenCenter(screen);
}

bool UITestDriver::Tap(World& world, std::string_view path) {
    GameObject* target = Find(world, path);
    Vector2 at = ScreenCenterOf(world, path);
    // The raycast comes before the tap, whose callbacks may change what lies at the point. The tap
    // is sent even when something else is hit first; only the return value tells.
    auto hits = world.Subsystem<EventSystem>().RaycastUI(world, at);
    bool reached = !hits.empty() && hits.front()->transform()->IsChildOf(target->transform());
    TapAt(world, at);
    return reached;
}

void UITestDriver::TapAt(World& world, Vector2 at) {
    Frame(world, [&](Input& input) {
        input.FeedPointer({PointerEvent::Type::Down, -1, at});
        input.FeedPointer({PointerEvent::Type::Up, -1, at});
    });
}

void UITestDriver::Drag(World& world, Vector2 from, Vector2 to, int steps) {
    Frame(world, [&](Input& input) { input.FeedPointer({PointerEvent::Type::Down, -1, from}); });
    // Moving from x = 0 to 100 in 4 steps visits 25, 50, 75 and 100, one frame each, with the
    // press and release in frames of their own. With zero steps the loop is skipped, so nothing
    // divides by zero.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Vector2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        Frame(world, [&](Input& input) { input.FeedPointer({PointerEvent::Type::Move, -1, p}); });
    }
    Frame(world, [&](Input& input) { input.FeedPointer({PointerEvent::Type::Up, -1, to}); });
}

void UITestDriver::Type(World& world, const std::string& text) {
    Frame(world, [&](Input& input) { input.FeedText(text); });
}

void UITestDriver::PressKey(World& world, KeyCode key) {
    Frame(world, [&](Input& input) { input.FeedKey(key, true); });
    // The release is fed after the frame was processed, so the EventSystem handles the press while
    // the key is still down.
    world.Subsystem<Input>().FeedKey(key, false);
}

void UITestDriver::Scroll(World& world, Vector2 position, float delta) {
    Frame(world, [&](Input& input) {
        // The move puts the pointer at the position before the scroll is fed in the same frame.
        input.FeedPointer({PointerEvent::Type::Move, -1, position});
        input.FeedScroll(delta);
    });
}

}  // namespace engine

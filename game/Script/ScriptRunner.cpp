/*
 * Drives a script frame by frame: Step starts the current step through Run, and later calls either
 * run it again or, for input steps, wait until ScriptInput is empty. Targets become elements
 * through ActiveElement, and taps and typing pass TapPoint before their events are queued. An
 * Outcome of Done moves _index on, Pending keeps the step, and Fail stores the message and ends
 * the run. Step has to be called after the frame that polled the input, since an empty queue is
 * taken to mean that the events were handled.
 */
#include "game/Script/ScriptRunner.h"

#include <fstream>
#include <sstream>

#include "game/Script/ElementInfo.h"
#include "game/Script/ScreenDump.h"
#include "game/Script/ScriptInput.h"
#include "game/Script/ScriptTarget.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Quillmoor::Lanefall {

namespace {
using Command = ScriptStep::Command;

// Keeps text on one line of an error message: a line break becomes \n, and quotes and backslashes
// get a backslash in front.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '"' || c == '\\') out += std::string("\\") + c;
        else out += c;
    }
    return out + "\"";
}

std::string Seconds(double seconds) {
    std::ostringstream s;
    s << seconds;
    return s.str();
}

// The first control from `object` up that takes a pointer: what a tap there would press.
const engine::Selectable* ControlOf(engine::GameObject* object) {
    engine::GameObject* handler = engine::EventSystem::PointerHandlerOf(object);
    return handler ? handler->GetComponent<engine::Selectable>() : nullptr;
}

void PressPointer(engine::Input& input, engine::Vector2 at) {
    input.FeedPointer({engine::PointerEvent::Type::Down, -1, at});
    input.FeedPointer({engine::PointerEvent::Type::Up, -1, at});
}
}  // namespace

ScriptRunner::ScriptRunner(engine::World& world, std::vector<ScriptStep> steps, ScreenLookup screens, ScriptInput& input, Screenshot screenshot)
    : _world(world), _steps(std::move(steps)), _screens(std::move(screens)), _input(input), _screenshot(std::move(screenshot)) {
    // An empty script is done at once, because Step reads _steps[_index] while Running.
    if (_steps.empty()) _state = State::Done;
}

int ScriptRunner::CurrentLine() const { return _index < _steps.size() ? _steps[_index].line : 0; }

double ScriptRunner::Elapsed() const { return _world.time().unscaledTime() - _startedAt; }

// At most one step finishes per call, so the following step begins, and reads the clock, on the
// next call.
ScriptRunner::State ScriptRunner::Step() {
    if (_state != State::Running) return _state;
    const ScriptStep& step = _steps[_index];
    // Input steps must go through Run just once, because a second Run would queue their events
    // again; the other commands are run again on later calls until they finish.
    bool first = !_begun;
    if (first) {
        _begun = true;
        _startedAt = _world.time().unscaledTime();
    }
    // Input a step queued is fed by the next frame: the step is over once that frame has run.
    Outcome outcome = !first && (step.command == Command::Tap || step.command == Command::Type || step.command == Command::Key)
                          ? (_input.Idle() ? Outcome::Done : Outcome::Pending)
                          : Run(step);
    // The field is looked up again because the frame that typed may have hidden or removed it. Its
    // text must equal the typed text exactly, so a field that altered the input fails the step.
    if (outcome == Outcome::Done && !first && step.command == Command::Type) {
        std::string why;
        engine::GameObject* element = ActiveElement(step.target, why);
        auto* field = element ? element->GetComponent<engine::InputField>() : nullptr;
        if (!field) outcome = Fail(step.target + " went away while typing: " + why);
        else if (field->text() != step.text) outcome = Fail(step.target + " holds " + Quoted(field->text()) + " after typing " + Quoted(step.text));
    }
    if (outcome == Outcome::Done) {
        _begun = false;
        if (++_index == _steps.size()) _state = State::Done;
    }
    return _state;
}

// _index stays on the failed step, so CurrentLine still gives its line.
ScriptRunner::Outcome ScriptRunner::Fail(std::string message) {
    _error = "script:" + std::to_string(_steps[_index].line) + ": " + message;
    _state = State::Failed;
    return Outcome::Failed;
}

ScriptRunner::Outcome ScriptRunner::Run(const ScriptStep& step) {
    std::string why;
    switch (step.command) {
        // With the step begun at 10.5, wait 2 is done on the first call at 12.5 or later; wait 0
        // is done on its first call.
        case Command::Wait: return Elapsed() >= step.seconds ? Outcome::Done : Outcome::Pending;
        case Command::Until: return Until(step, false);
        case Command::UntilText: return Until(step, true);
        case Command::Tap: return Tap(step);
        case Command::Type: return Type(step);
        case Command::Key: return Key(step);
        case Command::Expect: return ActiveElement(step.target, why) ? Outcome::Done : Fail(why);
        // A target that cannot be found passes as well as an inactive one, since ActiveElement
        // gives null for both.
        case Command::ExpectNot:
            return ActiveElement(step.target, why) ? Fail(step.target + " is active") : Outcome::Done;
        case Command::ExpectText: {
            engine::GameObject* element = ActiveElement(step.target, why);
            if (!element) return Fail(why);
            std::string found = ElementInfo::VisibleText(element);
            if (found.find(step.text) != std::string::npos) return Outcome::Done;
            return Fail(step.target + ": expected text " + Quoted(step.text) + ", found " + Quoted(found));
        }
        case Command::Screenshot:
        case Command::Dump: return Write(step);
    }
    return Outcome::Done;
}

engine::GameObject* ScriptRunner::ActiveElement(const std::string& target, std::string& why) const {
    ScriptTarget::Resolved found = ScriptTarget::Resolve(target, _screens);
    if (!found.object) {
        why = target + " not found: " + found.missing;
        return nullptr;
    }
    if (!found.object->activeInHierarchy()) {
        const engine::GameObject* hidden = found.object;
        // Walking up to the root leaves hidden at the topmost inactive ancestor: for A/B/C with A
        // and B off, the message for C names A.
        for (const engine::GameObject* o = found.object; o; o = o->parentObject())
            if (!o->activeSelf()) hidden = o;
        why = target + " is not active" + (hidden == found.object ? std::string() : " (" + ScriptTarget::Name(hidden, _screens) + " is inactive)");
        return nullptr;
    }
    return found.object;
}

bool ScriptRunner::TapPoint(const std::string& target, engine::GameObject* element, engine::Vector2& at, std::string& why) {
    auto* rect = engine::RectTransform::Of(element);
    if (!rect) {
        why = target + " is not a UI element (it has no RectTransform)";
        return false;
    }
    engine::Screen& screen = _world.Subsystem<engine::Screen>();
    engine::Vector2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // Layout runs before the rectangle is read, so the centre comes from the current screen size
    // and not from an earlier layout.
    engine::LayoutSystem::Run(_world, size);
    engine::Rect r = rect->ScreenRect(size);
    at = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    auto hits = _world.Subsystem<engine::EventSystem>().RaycastUI(_world, at);
    if (hits.empty()) {
        why = target + " takes no tap: nothing at its centre (" + Seconds(at.x) + ", " + Seconds(at.y) + ") receives the pointer";
        return false;
    }
    // A hit inside the element counts, such as a button's label lying over the button. A hit on an
    // ancestor counts only when the pointer handler lookup gives the same result from both.
    engine::GameObject* top = hits.front();
    // A label that is no raycast target is reached through the control it sits on.
    bool reached = top->transform()->IsChildOf(element->transform()) ||
                   (element->transform()->IsChildOf(top->transform()) &&
                    engine::EventSystem::PointerHandlerOf(element) == engine::EventSystem::PointerHandlerOf(top));
    if (!reached) {
        engine::GameObject* handler = engine::EventSystem::PointerHandlerOf(top);
        why = target + " is covered by " + ScriptTarget::Name(handler ? handler : top, _screens);
        return false;
    }
    // The element's own controls come first; the check after this loop covers a control elsewhere
    // that would take the press, such as the button around a tapped label.
    for (const auto* control : element->GetComponents<engine::Selectable>())
        if (!control->IsInteractable()) {
            why = target + " is not interactable";
            return false;
        }
    if (const engine::Selectable* control = ControlOf(top); control && !control->IsInteractable()) {
        why = target + " is not interactable (" + ScriptTarget::Name(control->gameObject(), _screens) + " takes its taps)";
        return false;
    }
    return true;
}

ScriptRunner::Outcome ScriptRunner::Tap(const ScriptStep& step) {
    std::string why;
    engine::GameObject* element = ActiveElement(step.target, why);
    engine::Vector2 at;
    if (!element || !TapPoint(step.target, element, at, why)) return Fail(why);
    // The lambda runs at a later poll, after Tap has returned, so it holds its own copy of the
    // point, which stays fixed even if the element moves before then.
    _input.Queue([at](engine::Input& input) { PressPointer(input, at); });
    return Outcome::Pending;
}

ScriptRunner::Outcome ScriptRunner::Type(const ScriptStep& step) {
    std::string why;
    engine::GameObject* element = ActiveElement(step.target, why);
    if (!element) return Fail(why);
    if (!element->GetComponent<engine::InputField>()) return Fail(step.target + " is not an input field (it is a " + ElementInfo::Kind(element) + ")");
    engine::Vector2 at;
    if (!TapPoint(step.target, element, at, why)) return Fail(why);
    // The press focuses the field; its keys come after the pointer in the same frame.
    std::string text = step.text;
    // Select-all and Backspace clear the old contents first, because Step compares the whole field
    // with the text. An empty text sends no text event, so the step just clears the field.
    _input.Queue([at, text](engine::Input& input) {
        PressPointer(input, at);
        input.FeedKey(engine::KeyCode::LeftControl, true);
        input.FeedKey(engine::KeyCode::A, true);
        input.FeedKey(engine::KeyCode::A, false);
        input.FeedKey(engine::KeyCode::LeftControl, false);
        input.FeedKey(engine::KeyCode::Backspace, true);
        input.FeedKey(engine::KeyCode::Backspace, false);
        if (!text.empty()) input.FeedText(text);
    });
    return Outcome::Pending;
}

ScriptRunner::Outcome ScriptRunner::Key(const ScriptStep& step) {
    engine::KeyCode key = step.key;
    std::string text = step.keyText;
    _input.Queue([key, text](engine::Input& input) {
        input.FeedKey(key, true);
        if (!text.empty()) input.FeedText(text);
    });
    // The release sits one bucket later, so the queue is not yet empty after the first frame and
    // the step lasts for two polls.
    _input.Queue([key](engine::Input& input) { input.FeedKey(key, false); }, 1);
    return Outcome::Pending;
}

ScriptRunner::Outcome ScriptRunner::Until(const ScriptStep& step, bool text) {
    std::string why;
    engine::GameObject* element = ActiveElement(step.target, why);
    std::string found;
    if (element) {
        if (!text) return Outcome::Done;
        found = ElementInfo::VisibleText(element);
        if (found.find(step.text) != std::string::npos) return Outcome::Done;
    }
    // The condition is tested before the clock, so it can still succeed on the call where the time
    // runs out, and a timeout of 0 gives one try.
    if (Elapsed() < step.seconds) return Outcome::Pending;
    std::string waited = " within " + Seconds(step.seconds) + " s";
    if (!element) return Fail(step.target + " did not become active" + waited + ": " + why);
    return Fail(step.target + " did not show " + Quoted(step.text) + waited + ": expected text " + Quoted(step.text) + ", found " + Quoted(found));
}

ScriptRunner::Outcome ScriptRunner::Write(const ScriptStep& step) {
    if (step.command == Command::Screenshot) {
        std::string error = "there is no renderer to take it";
        // The preset error serves when no callback was given; _screenshot is tested first because
        // calling an empty std::function throws.
        if (!_screenshot || !_screenshot(step.file, error)) return Fail("could not write the screenshot " + step.file + ": " + error);
        return Outcome::Done;
    }
    std::ofstream out(step.file, std::ios::binary | std::ios::trunc);
    if (!out) return Fail("cannot write the dump " + step.file);
    out << ScreenDump::Of(_screens).dump(2) << '\n';
    // Flushing here brings out write errors that buffering would hold back until the stream is
    // destroyed, too late to fail the step.
    if (!out.flush()) return Fail("cannot write the dump " + step.file);
    return Outcome::Done;
}

}  // namespace Quillmoor::Lanefall

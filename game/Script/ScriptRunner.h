// Runs a parsed UI script against a world, one step per call (the launcher calls Step after every
// frame). Input goes in through a ScriptInput, so a tap is fed at the next frame's poll and reaches
// whatever the EventSystem's hit test finds on top: before feeding it the runner makes the same
// hit test, and a tap on an element that is covered, or whose control is not interactable, fails
// the step instead (naming what is on top). A step that feeds input is done once the frame that
// fed it has run; `wait`, `until` and `until-text` last over frames, on the world's unscaled clock
// (game time: a fixed step makes it exact, a pause does not stop it). Text checks look for the
// TEXT inside the element's visible text (ElementInfo).
//   type  taps the field, then in the same frame selects all (Ctrl+A), erases it and types TEXT;
//         done when the field holds TEXT
//   key   the key goes down in one frame and up in the next; a letter, a digit or space also
//         types its character, as a keyboard does (lower case)
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/Script/ScreenLookup.h"
#include "game/Script/ScriptStep.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Quillmoor::Lanefall {

class ScriptInput;

class ScriptRunner {
public:
    enum class State { Running, Done, Failed };
    // Writes the frame as a PNG; false when it cannot (no renderer with pixels, or the file).
    using Screenshot = std::function<bool(const std::string& file, std::string& error)>;

    ScriptRunner(engine::World& world, std::vector<ScriptStep> steps, ScreenLookup screens, ScriptInput& input, Screenshot screenshot = {});

    // Runs (or goes on with) the current step; moves to the next one when it is done.
    State Step();
    State state() const { return _state; }
    // "script:LINE: what went wrong", once Failed.
    const std::string& Error() const { return _error; }
    // The line of the step in progress (0 when none).
    int CurrentLine() const;

private:
    enum class Outcome { Done, Pending, Failed };
    Outcome Run(const ScriptStep& step);
    Outcome Fail(std::string message);
    Outcome Tap(const ScriptStep& step);
    Outcome Type(const ScriptStep& step);
    Outcome Key(const ScriptStep& step);
    Outcome Until(const ScriptStep& step, bool text);
    Outcome Write(const ScriptStep& step);
    // The active element `target` names; null with `why` set otherwise.
    engine::GameObject* ActiveElement(const std::string& target, std::string& why) const;
    // Where a tap on the element lands, or why it would not reach the element.
    bool TapPoint(const std::string& target, engine::GameObject* element, engine::Vector2& at, std::string& why);
    double Elapsed() const;

    engine::World& _world;
    std::vector<ScriptStep> _steps;
    ScreenLookup _screens;
    ScriptInput& _input;
    Screenshot _screenshot;
    size_t _index = 0;
    State _state = State::Running;
    std::string _error;
    // The current step has begun (its input is queued, its clock started).
    bool _begun = false;
    double _startedAt = 0;
};

}  // namespace Quillmoor::Lanefall

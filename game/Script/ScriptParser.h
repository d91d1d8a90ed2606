// Reads a UI script: one step a line, '#' starts a comment (outside quotes), blank lines are
// skipped, arguments are separated by spaces and are written in double quotes when they hold
// spaces ("\"" and "\\" inside quotes stand for a quote and a backslash). The commands:
//   wait SECONDS                      until-text TARGET "TEXT" [TIMEOUT]
//   until TARGET [TIMEOUT]            tap TARGET
//   type TARGET "TEXT"                key NAME  (escape, return, tab, space, a letter or a digit)
//   expect TARGET                     expect-not TARGET
//   expect-text TARGET "TEXT"         screenshot FILE
//   dump FILE
// Seconds and timeouts are game time, numbers >= 0. The whole script is read before anything
// runs, so a bad line stops the run before the game starts.
#pragma once
#include <string>
#include <vector>

#include "game/Script/ScriptStep.h"

namespace Quillmoor::Lanefall {

class ScriptParser {
public:
    struct Result {
        std::vector<ScriptStep> steps;
        // "script:LINE: what is wrong"; empty when the script is good.
        std::string error;
    };
    static Result Parse(const std::string& script);
    // One line (without its newline); false with `error` set (no "script:LINE: " prefix) when bad,
    // true with `step` empty of a command (`parsed` false) for a blank or comment line.
    static bool ParseLine(const std::string& line, int number, ScriptStep& step, bool& parsed, std::string& error);

private:
    static bool Split(const std::string& line, std::vector<std::string>& words, std::string& error);
};

}  // namespace Quillmoor::Lanefall

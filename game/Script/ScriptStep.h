// One line of a UI script, parsed: what to do, on which element, with which text or number.
#pragma once
#include <string>

#include "engine/platform/Input.h"

namespace Quillmoor::Lanefall {

struct ScriptStep {
    enum class Command { Wait, Until, UntilText, Tap, Type, Key, Expect, ExpectNot, ExpectText, Screenshot, Dump };
    static constexpr double kDefaultTimeout = 30;  // seconds of game time

    int line = 0;
    Command command = Command::Wait;
    std::string target;  // "Screen/Child/Item[2]"
    std::string text;    // the text typed or looked for
    std::string file;    // screenshot or dump
    double seconds = 0;  // wait: how long; until: the timeout
    engine::KeyCode key = engine::KeyCode::None;
    // The key's own text, as a keyboard types it along with the key (letters, digits, space).
    std::string keyText;
};

}  // namespace Quillmoor::Lanefall

/*
 * Turns script text into ScriptStep values, or into one error that names the line. Parse hands
 * numbered lines to ParseLine, which cuts them into words with Split, finds the command in the
 * Shapes table, then checks and stores the arguments by the letters of the command's shape. A new
 * command needs a table row, and a new case in ParseLine if it takes a new kind of argument; the
 * list in the unknown-command message is written by hand.
 */
#include "game/Script/ScriptParser.h"

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

namespace Quillmoor::Lanefall {

namespace {
using Command = ScriptStep::Command;

// What each command takes after its name: T a target, S a quoted-or-bare text, N seconds, F a file,
// K a key name; a trailing '?' makes the last one optional.
struct Shape {
    Command command;
    const char* arguments;
    const char* usage;
};
const std::map<std::string, Shape>& Shapes() {
    static const std::map<std::string, Shape> shapes{
        {"wait", {Command::Wait, "N", "wait SECONDS"}},
        {"until", {Command::Until, "TN?", "until TARGET [TIMEOUT]"}},
        {"until-text", {Command::UntilText, "TSN?", "until-text TARGET \"TEXT\" [TIMEOUT]"}},
        {"tap", {Command::Tap, "T", "tap TARGET"}},
        {"type", {Command::Type, "TS", "type TARGET \"TEXT\""}},
        {"key", {Command::Key, "K", "key NAME"}},
        {"expect", {Command::Expect, "T", "expect TARGET"}},
        {"expect-not", {Command::ExpectNot, "T", "expect-not TARGET"}},
        {"expect-text", {Command::ExpectText, "TS", "expect-text TARGET \"TEXT\""}},
        {"screenshot", {Command::Screenshot, "F", "screenshot FILE"}},
        {"dump", {Command::Dump, "F", "dump FILE"}},
    };
    return shapes;
}

// The whole word must be one finite number: "2.5" passes, while "5s" leaves the stream short of
// its end and "-1" fails the range check.
bool Seconds(const std::string& word, double& out) {
    std::istringstream s(word);
    s >> out;
    return !s.fail() && s.eof() && std::isfinite(out) && out >= 0;
}

// Sets the key and, for keys that type a character, its text: "K" gives the letter key with the
// text "k". A word such as "f1" matches no branch and gives false.
bool Key(const std::string& name, ScriptStep& step) {
    if (name == "escape") step.key = engine::KeyCode::Escape;
    else if (name == "return") step.key = engine::KeyCode::Return;
    else if (name == "tab") step.key = engine::KeyCode::Tab;
    else if (name == "space") {
        step.key = engine::KeyCode::Space;
        step.keyText = " ";
    } else if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        step.key = engine::LetterKey(name[0]);
        step.keyText = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
    } else if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) {
        step.key = engine::DigitKey(name[0] - '0');
        step.keyText = name;
    } else {
        return false;
    }
    return true;
}
}  // namespace

bool ScriptParser::Split(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A bare word stops at '#' without consuming it, so wait 2#pause yields wait and 2 and
        // then ends here.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) q = line[i++];
                word += q;
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
            // Without this check "a"b would become two arguments with no space between them.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                error = "a quoted argument runs into '" + line.substr(i, 1) + "'; put a space after the closing quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') word += line[i++];
            if (word.find('"') != std::string::npos) {
                error = "a quote in the middle of '" + word + "'";
                return false;
            }
        }
        // A quoted empty argument is pushed too, so type Form/Name "" has its two arguments.
        words.push_back(std::move(word));
    }
    return true;
}

bool ScriptParser::ParseLine(const std::string& line, int number, ScriptStep& step, bool& parsed, std::string& error) {
    parsed = false;
    std::vector<std::string> words;
    if (!Split(line, words, error)) return false;
    if (words.empty()) return true;
    auto shape = Shapes().find(words[0]);
    if (shape == Shapes().end()) {
        error = "unknown command '" + words[0] + "' (wait, until, until-text, tap, type, key, expect, expect-not, expect-text, screenshot, dump)";
        return false;
    }
    const std::string arguments = shape->second.arguments;
    bool lastOptional = !arguments.empty() && arguments.back() == '?';
    size_t wanted = arguments.size() - (lastOptional ? 1 : 0);
    size_t given = words.size() - 1;
    // until-text has the shape TSN?, four characters, so wanted is 3 and two or three arguments
    // pass. The loop below runs to given, so it never reaches the '?'.
    if (given < wanted - (lastOptional ? 1 : 0) || given > wanted) {
        error = (given > wanted ? "too many arguments: " : "missing arguments: ") + std::string("usage: ") + shape->second.usage;
        return false;
    }
    step = ScriptStep{};
    step.line = number;
    step.command = shape->second.command;
    // The default is set before the arguments are read so that a written timeout replaces it:
    // until Shop waits up to 30 seconds, until Shop 5 up to 5.
    if (step.command == Command::Until || step.command == Command::UntilText) step.seconds = ScriptStep::kDefaultTimeout;
    for (size_t a = 0; a < given; ++a) {
        const std::string& word = words[a + 1];
        switch (arguments[a]) {
            case 'T':
                // Only the ends are checked here; an empty name in the middle or a bad index comes
                // up when ScriptTarget resolves the target during the run.
                if (word.empty() || word.find('/') == 0 || word.back() == '/') {
                    error = "bad target '" + word + "': a screen's class name, then the path from its root";
                    return false;
                }
                step.target = word;
                break;
            case 'S': step.text = word; break;
            case 'F':
                if (word.empty()) {
                    error = "an empty file name";
                    return false;
                }
                step.file = word;
                break;
            case 'N':
                if (!Seconds(word, step.seconds)) {
                    error = "'" + word + "' is not a number of seconds >= 0";
                    return false;
                }
                break;
            case 'K':
                if (!Key(word, step)) {
                    error = "unknown key '" + word + "' (escape, return, tab, space, a letter or a digit)";
                    return false;
                }
                break;
        }
    }
    parsed = true;
    return true;
}

ScriptParser::Result ScriptParser::Parse(const std::string& script) {
    Result result;
    std::istringstream lines(script);
    std::string line;
    // Blank and comment lines advance the number too, so errors and steps carry the line as an
    // editor counts it.
    for (int number = 1; std::getline(lines, line); ++number) {
        ScriptStep step;
        bool parsed = false;
        std::string error;
        if (!ParseLine(line, number, step, parsed, error)) {
            // Steps read so far are dropped, so a result with an error holds no half script to
            // run.
            result.steps.clear();
            result.error = "script:" + std::to_string(number) + ": " + error;
            return result;
        }
        if (parsed) result.steps.push_back(std::move(step));
    }
    return result;
}

}  // namespace Quillmoor::Lanefall

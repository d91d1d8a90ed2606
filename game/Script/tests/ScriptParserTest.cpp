/*
 * Checks the script parser on text alone, with no engine running: a script goes in as a string,
 * and the returned steps and error are compared with the expected ones. Two tables drive most of
 * the work, one of lines that parse and one of lines that are refused, and their rows are placed
 * below other lines so that the reported line number is checked too. The last test follows the
 * numbering across comments and blank lines. The tests share no state, so their order does not
 * matter.
 */
#include "game/Script/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmoor::Lanefall::test {
namespace {

using Command = ScriptStep::Command;

// A row spells out the whole step, so fields that its command does not use are checked to keep
// their empty values as well.
TEST(ScriptParser, GoodLinesBecomeTheirSteps) {
    struct Case {
        const char* line;
        Command command;
        const char* target;
        const char* text;
        const char* file;
        double seconds;
        engine::KeyCode key;
        const char* keyText;
    };
    const Case cases[] = {
        {"wait 1.5", Command::Wait, "", "", "", 1.5, engine::KeyCode::None, ""},
        {"  wait 0   # a comment", Command::Wait, "", "", "", 0, engine::KeyCode::None, ""},
        {"until SignInPopup/Button_Login", Command::Until, "SignInPopup/Button_Login", "", "", 30, engine::KeyCode::None, ""},
        {"until GamePage 4", Command::Until, "GamePage", "", "", 4, engine::KeyCode::None, ""},
        {"until-text A/Label \"Log in\"", Command::UntilText, "A/Label", "Log in", "", 30, engine::KeyCode::None, ""},
        {"until-text A/Label done 2.5", Command::UntilText, "A/Label", "done", "", 2.5, engine::KeyCode::None, ""},
        {"tap P/Group/Item_GameAction[2]", Command::Tap, "P/Group/Item_GameAction[2]", "", "", 0, engine::KeyCode::None, ""},
        {"type P/Input \"a \\\"b\\\" # \\\\ c\"", Command::Type, "P/Input", "a \"b\" # \\ c", "", 0, engine::KeyCode::None, ""},
        {"type P/Input \"\"", Command::Type, "P/Input", "", "", 0, engine::KeyCode::None, ""},
        {"key escape", Command::Key, "", "", "", 0, engine::KeyCode::Escape, ""},
        {"key return", Command::Key, "", "", "", 0, engine::KeyCode::Return, ""},
        {"key tab", Command::Key, "", "", "", 0, engine::KeyCode::Tab, ""},
        {"key space", Command::Key, "", "", "", 0, engine::KeyCode::Space, " "},
        {"key Q", Command::Key, "", "", "", 0, engine::KeyCode::Q, "q"},
        {"key 7", Command::Key, "", "", "", 0, engine::KeyCode::Alpha7, "7"},
        {"expect P/X", Command::Expect, "P/X", "", "", 0, engine::KeyCode::None, ""},
        {"expect-not P/X", Command::ExpectNot, "P/X", "", "", 0, engine::KeyCode::None, ""},
        {"expect-text P/X \"#1 of 2\"", Command::ExpectText, "P/X", "#1 of 2", "", 0, engine::KeyCode::None, ""},
        {"screenshot \"out dir/shot.png\"", Command::Screenshot, "", "", "out dir/shot.png", 0, engine::KeyCode::None, ""},
        {"dump screens.json\r", Command::Dump, "", "", "screens.json", 0, engine::KeyCode::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto result = ScriptParser::Parse(std::string("# header\n\n") + c.line + "\n");
        // ASSERT ends the test here on a parse error, because steps[0] must not be read from an
        // empty list.
        ASSERT_EQ(result.error, "");
        ASSERT_EQ(result.steps.size(), 1u);
        const ScriptStep& step = result.steps[0];
        EXPECT_EQ(step.line, 3);
        EXPECT_EQ(step.command, c.command);
        EXPECT_EQ(step.target, c.target);
        EXPECT_EQ(step.text, c.text);
        EXPECT_EQ(step.file, c.file);
        EXPECT_DOUBLE_EQ(step.seconds, c.seconds);
        EXPECT_EQ(step.key, c.key);
        EXPECT_EQ(step.keyText, c.keyText);
    }
}

TEST(ScriptParser, ABadLineIsNamedWithWhatIsWrongAndNothingIsKept) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"tapp A/B", "script:2: unknown command 'tapp'"},
        {"wait", "script:2: missing arguments: usage: wait SECONDS"},
        {"wait 1 2", "script:2: too many arguments: usage: wait SECONDS"},
        {"wait soon", "script:2: 'soon' is not a number of seconds >= 0"},
        {"wait -1", "script:2: '-1' is not a number of seconds >= 0"},
        {"wait 1s", "script:2: '1s' is not a number of seconds >= 0"},
        {"wait nan", "script:2: 'nan' is not a number of seconds >= 0"},
        {"until A/B never", "script:2: 'never' is not a number of seconds >= 0"},
        {"until-text A/B", "script:2: missing arguments: usage: until-text TARGET \"TEXT\" [TIMEOUT]"},
        {"type A/B", "script:2: missing arguments: usage: type TARGET \"TEXT\""},
        {"type A/B \"open", "script:2: a quote is not closed"},
        {"type A/B \"x\"y", "script:2: a quoted argument runs into 'y'"},
        {"type A/B x\"y\"", "script:2: a quote in the middle of 'x\"y\"'"},
        {"tap", "script:2: missing arguments: usage: tap TARGET"},
        {"tap /A", "script:2: bad target '/A'"},
        {"tap A/", "script:2: bad target 'A/'"},
        {"key f1", "script:2: unknown key 'f1'"},
        {"key", "script:2: missing arguments: usage: key NAME"},
        {"dump", "script:2: missing arguments: usage: dump FILE"},
        {"screenshot \"\"", "script:2: an empty file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto result = ScriptParser::Parse(std::string("wait 1\n") + c.line + "\nwait 2\n");
        // Compares only the start, so a message may run on past the expected text; the whole
        // message is printed on failure.
        EXPECT_EQ(result.error.substr(0, std::string(c.error).size()), c.error) << result.error;
        EXPECT_TRUE(result.steps.empty());
    }
}

TEST(ScriptParser, CommentsAndBlankLinesKeepTheLineNumbers) {
    auto result = ScriptParser::Parse("# a script\n\n   \nwait 1 # one second\n\t# indented comment\ntap \"A/Button #2\"\n");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.steps.size(), 2u);
    EXPECT_EQ(result.steps[0].line, 4);
    EXPECT_EQ(result.steps[1].line, 6);
    EXPECT_EQ(result.steps[1].target, "A/Button #2");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

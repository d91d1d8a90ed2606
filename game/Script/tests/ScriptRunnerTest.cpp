// The runner in a small headless engine: a canvas holding a fake screen, driven frame by frame as
// the launcher drives it, with the script's input laid over the engine's own source.
#include "game/Script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Script/ScriptInput.h"
#include "game/Script/ScriptParser.h"
#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/TemplateLoader.h"
#include "engine/ui/UI.h"

namespace Quillmoor::Lanefall::test {
namespace {

// A box from the top-left of its parent, in canvas units.
std::string Box(int x, int y, int w, int h) {
    // Anchors and pivot sit at the top-left corner and y grows upwards, so a distance down from
    // the top is written negated: y = 50 becomes an anchoredPosition of -50.
    return R"({"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [)" + std::to_string(x) + ", " +
           std::to_string(-y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) + "]}";
}
// `extra` is pasted into the Button component right after its type, so it must be empty or begin
// with a comma. The child Text shows "<name> label" and is no raycast target, which leaves the
// button's own Image to take the pointer.
std::string Button(const std::string& name, int x, int y, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "rectTransform": )" + Box(x, y, 100, 40) +
           R"(, "components": [{"type": "Image"}, {"type": "Button")" + extra + R"(}],
              "children": [{"name": "Text", "rectTransform": {}, "components": [{"type": "Text", "raycastTarget": false, "text": ")" +
           name + R"( label"}]}]})";
}
// `extra` follows the same rule as in Button. The component refers to its two children by name, so
// "Text" and "Placeholder" must match the child objects below.
std::string Field(const std::string& name, int y, const std::string& extra) {
    return R"({"name": ")" + name + R"(", "rectTransform": )" + Box(0, y, 200, 40) +
           R"(, "components": [{"type": "Image"}, {"type": "InputField", "textComponent": "Text", "placeholder": "Placeholder")" + extra +
           R"(}], "children": [{"name": "Text", "rectTransform": {}, "components": [{"type": "Text", "raycastTarget": false}]},
                              {"name": "Placeholder", "rectTransform": {}, "components": [{"type": "Text", "raycastTarget": false, "text": "Your name"}]}]})";
}

std::string ScreenJson() {
    // Cover spans x 280 to 480 and y 0 to 60, which encloses Button_Covered at 300 to 400 and 0 to
    // 40. It comes later among the siblings and so lies on top. Button_Ok ends at x = 100 and
    // stays clear of it.
    return R"({"name": "Canvas", "rectTransform": {}, "components": [{"type": "Canvas"}], "children": [
      {"name": "Screen", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [)" +
           Button("Button_Ok", 0, 0) + "," + Button("Button_Locked", 0, 50, R"(, "interactable": false)") + "," +
           Button("Button_Covered", 300, 0) + "," +
           R"({"name": "Label", "rectTransform": )" + Box(0, 100, 300, 30) +
           R"(, "components": [{"type": "Text", "text": "Hello <color=#ff0000>world</color>"}]},)" + Field("Input_Name", 150, "") + "," +
           Field("Input_Secret", 200, R"(, "contentType": "Password")") + "," +
           R"({"name": "List", "rectTransform": )" + Box(0, 300, 400, 40) + R"(, "children": [)" + Button("Item", 0, 0) + "," +
           Button("Item", 110, 0) + "," + Button("Item", 220, 0) + R"(]},
         {"name": "Cover", "rectTransform": )" +
           Box(280, 0, 200, 60) + R"(, "components": [{"type": "Image"}]},
         {"name": "Hidden", "active": false, "rectTransform": )" +
           Box(0, 400, 100, 40) + R"(}]}]})";
}

// Shows its target once a second of game time has passed.
struct Shower : engine::ComponentOf<Shower> {
    static constexpr const char* kTypeName = "Shower";
    engine::GameObject* target = nullptr;
    void Update() override {
        // The comparison is strict, so the target is still hidden when the clock reads exactly
        // 1.0.
        if (engine::World::Current().time().unscaledTime() > 1.0) target->SetActive(true);
    }
};

// Counts the Escape presses and the typed text an Update sees.
struct KeyProbe : engine::ComponentOf<KeyProbe> {
    static constexpr const char* kTypeName = "KeyProbe";
    int escapes = 0;
    std::string typed;
    void Update() override {
        auto& in = engine::World::Current().Subsystem<engine::Input>();
        if (in.GetKeyDown(engine::KeyCode::Escape)) ++escapes;
        // Appends on each Update, so text that stayed in the input for two frames would show up
        // twice in `typed`.
        typed += in.inputString();
    }
};

// The launcher's loop: a frame, then a step, until the script ends (or a frame limit a test should never reach).
struct ScriptRunnerTest : ::testing::Test {
    // Members are destroyed in reverse order, so the prototype below is released before the engine
    // that loaded it.
    std::unique_ptr<engine::Engine> engine;
    // Not owned: the engine takes the source over in SetUp, and this pointer is good only as long
    // as the engine keeps it.
    ScriptInput* input = nullptr;
    engine::GameObject* screen = nullptr;
    std::shared_ptr<engine::GameObject> prototype;
    int clicks[5] = {};  // Button_Ok, Button_Locked, Button_Covered, Item[0], Item[1] (the third Item)
    // Run() does not reset this, so the limit of 10000 frames is shared by all the scripts of one
    // test.
    std::int64_t frames = 0;

    void SetUp() override {
        engine::EngineOptions options;
        options.fixedStep = 0.1f;
        options.width = 800;
        options.height = 600;
        engine = std::make_unique<engine::Engine>(options);
        // There is no source beneath this one, so the script is the only origin of input in these
        // tests.
        auto scripted = std::make_unique<ScriptInput>(nullptr);
        // The raw pointer has to be taken before the move on the next line, which leaves
        // `scripted` empty.
        input = scripted.get();
        engine->SetInputSource(std::move(scripted));
        engine::World& world = engine->world();
        engine::TemplateLoader loader(world.components(), &world.resources());
        prototype = loader.LoadObject(engine::Json::parse(ScreenJson()), "screen.json");
        engine::GameObject* canvas = world.Instantiate(*prototype);
        screen = canvas->transform()->Find("Screen")->gameObject();
        // The locked and the covered button get counters too, so that a test can show their
        // handlers did not run.
        Click("Button_Ok", 0);
        Click("Button_Locked", 1);
        Click("Button_Covered", 2);
        // The second Item is inactive, so Item[1] is the third.
        screen->transform()->Find("List")->GetChild(1)->gameObject()->SetActive(false);
        // GetChild counts inactive children as well: the third Item is child 2 here, but Item[1]
        // in a script.
        ClickOn(screen->transform()->Find("List")->GetChild(0)->gameObject(), 3);
        ClickOn(screen->transform()->Find("List")->GetChild(2)->gameObject(), 4);
    }
    void Click(const std::string& name, int counter) { ClickOn(screen->transform()->Find(name)->gameObject(), counter); }
    void ClickOn(engine::GameObject* button, int counter) {
        button->GetComponent<engine::Button>()->onClick.Add([this, counter] { ++clicks[counter]; });
    }
    engine::InputField* FieldAt(const std::string& name) { return screen->transform()->Find(name)->gameObject()->GetComponent<engine::InputField>(); }

    ScreenLookup Screens() {
        // The first function gives a screen's root by name, or null when no such screen is shown.
        // The second lists the shown names, which end up in messages such as "shown: Screen".
        return {[this](const std::string& name) { return name == "Screen" ? screen : nullptr; }, [] { return std::vector<std::string>{"Screen"}; }};
    }
    // Runs the script; "" when it finished, else its error.
    std::string Run(const std::string& script) {
        auto parsed = ScriptParser::Parse(script);
        EXPECT_EQ(parsed.error, "");
        // The runner is new for each call, while the engine, the screen and the click counters
        // carry on. A second Run in the same test starts from the state the first one left.
        ScriptRunner runner(engine->world(), parsed.steps, Screens(), *input);
        // RunFrame comes last in the condition, so no further frame runs once the script has ended
        // or the limit is reached.
        while (runner.state() == ScriptRunner::State::Running && frames < 10000 && engine->RunFrame()) {
            ++frames;
            // The step follows the frame, so input it sets can be seen by the next frame at the
            // earliest.
            runner.Step();
        }
        // Catches a loop that stopped at the frame limit or because the engine ended, which the
        // returned text alone might not show.
        EXPECT_NE(runner.state(), ScriptRunner::State::Running);
        return runner.Error();
    }
};

TEST_F(ScriptRunnerTest, ATapReachesTheButtonsOnClickThroughTheInputPath) {
    EXPECT_EQ(Run("tap Screen/Button_Ok\ntap Screen/Button_Ok/Text\n"), "");
    // The second tap aims at the label inside the button, yet it counts as a click on the button
    // itself.
    EXPECT_EQ(clicks[0], 2);
}

TEST_F(ScriptRunnerTest, ATapThatWouldNotReachItsElementFailsNamingWhatIsInTheWay) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 0\ntap Screen/Button_Covered", "script:2: Screen/Button_Covered is covered by Screen/Cover"},
        {"tap Screen/Button_Locked", "script:1: Screen/Button_Locked is not interactable"},
        {"tap Screen/Button_Nope",
         "script:1: Screen/Button_Nope not found: Screen has no child Button_Nope; it has Button_Ok, Button_Locked, Button_Covered, Label, "
         "Input_Name, Input_Secret, List, Cover, Hidden"},
        {"tap Screen/Hidden", "script:1: Screen/Hidden is not active"},
        {"tap Lobby/Button_Ok", "script:1: Lobby/Button_Ok not found: no screen Lobby is shown; shown: Screen"},
        {"tap Screen/List/Item[2]", "script:1: Screen/List/Item[2] not found: Screen/List has 2 active Item, so no Item[2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The whole message is compared here, so a change of wording or of the screen's children
        // has to be made in the table too.
        EXPECT_EQ(Run(c.script), c.error);
    }
    EXPECT_EQ(clicks[1] + clicks[2], 0);
}

TEST_F(ScriptRunnerTest, NameWithAnIndexPicksTheNthActiveChild) {
    EXPECT_EQ(Run("tap Screen/List/Item[1]\ntap Screen/List/Item[0]\ntap Screen/List/Item[1]\n"), "");
    EXPECT_EQ(clicks[3], 1);
    EXPECT_EQ(clicks[4], 2);
}

TEST_F(ScriptRunnerTest, TypingReplacesTheContentAsTypedKeys) {
    // Set before the listener is added, so this change is not among the recorded ones.
    FieldAt("Input_Name")->SetText("old text");
    std::vector<std::string> changes;
    FieldAt("Input_Name")->onValueChanged.Add([&](std::string text) { changes.push_back(text); });
    EXPECT_EQ(Run("type Screen/Input_Name \"Ann Lee\"\nexpect-text Screen/Input_Name \"Ann Lee\"\n"
                  "type Screen/Input_Secret \"pä55\"\nexpect-text Screen/Input_Secret \"****\"\n"),
              "");
    EXPECT_EQ(FieldAt("Input_Name")->text(), "Ann Lee");
    // The field keeps the real text while expect-text sees the mask. "pä55" is four characters but
    // five bytes in UTF-8, so the four asterisks show that characters are counted.
    EXPECT_EQ(FieldAt("Input_Secret")->text(), "pä55");
    // Erased, then typed: the field saw both edits, as from a keyboard.
    EXPECT_EQ(changes, (std::vector<std::string>{"", "Ann Lee"}));
}

TEST_F(ScriptRunnerTest, VisibleTextIsWhatTheScreenShows) {
    // Colour tags are left out of the visible text, an empty field shows its placeholder, and a
    // button answers with its child's label. expect-not accepts an inactive element as well as one
    // that does not exist.
    EXPECT_EQ(Run("expect-text Screen/Label \"Hello world\"\nexpect-text Screen/Input_Name \"Your name\"\n"
                  "expect-text Screen/Button_Ok \"Button_Ok label\"\nexpect-not Screen/Hidden\nexpect-not Screen/Nothing\nexpect Screen/Cover\n"),
              "");
    EXPECT_EQ(Run("expect-text Screen/Label \"<color\""), "script:1: Screen/Label: expected text \"<color\", found \"Hello world\"");
    EXPECT_EQ(Run("expect-not Screen/Cover"), "script:1: Screen/Cover is active");
}

TEST_F(ScriptRunnerTest, UntilTextTimesOutInGameTimeWithTheTextFound) {
    double start = engine->world().time().unscaledTime();
    EXPECT_EQ(Run("until-text Screen/Label \"bye\" 2"),
              "script:1: Screen/Label did not show \"bye\" within 2 s: expected text \"bye\", found \"Hello world\"");
    // The small allowance absorbs rounding, since 0.1 has no exact binary form. The upper bound
    // leaves less than three steps of 0.1 s for starting and finishing the script.
    EXPECT_GE(engine->world().time().unscaledTime() - start, 2.0 - 1e-6);
    EXPECT_LT(engine->world().time().unscaledTime() - start, 2.3);
    EXPECT_EQ(Run("until Screen/Hidden 0.5"), "script:1: Screen/Hidden did not become active within 0.5 s: Screen/Hidden is not active");
}

TEST_F(ScriptRunnerTest, UntilWaitsForAnElementThatShowsUpLater) {
    engine::GameObject* hidden = screen->transform()->Find("Hidden")->gameObject();
    // The component sits on Screen, which is active from the start, and not on the object it is to
    // show.
    screen->AddComponent<Shower>()->target = hidden;
    EXPECT_EQ(Run("until Screen/Hidden 5\nexpect Screen/Hidden"), "");
    // Shows that the script really waited: had `until` passed at once, the clock would still be
    // below 1.
    EXPECT_GT(engine->world().time().unscaledTime(), 1.0);
}

TEST_F(ScriptRunnerTest, AKeyReachesTheFrameAsAPersonsKeyWould) {
    auto* probe = screen->AddComponent<KeyProbe>();
    EXPECT_EQ(Run("key escape\nkey q\nkey 4\n"), "");
    // Exactly one: the press must be seen as a new key-down in a single frame, however many frames
    // the script takes.
    EXPECT_EQ(probe->escapes, 1);
    EXPECT_EQ(probe->typed, "q4");
    // The key must be up again when the script has finished, not left held for whatever runs next.
    EXPECT_FALSE(engine->world().Subsystem<engine::Input>().GetKey(engine::KeyCode::Escape));
}

TEST_F(ScriptRunnerTest, DumpListsTheActiveElementsWithPathKindTextAndInteractable) {
    auto file = std::filesystem::temp_directory_path() / ("lanefall-dump-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    ASSERT_EQ(Run("dump \"" + file.string() + "\""), "");
    // The stream is a temporary that closes at the end of this statement, before the file is
    // removed.
    auto dump = nlohmann::json::parse(std::ifstream(file));
    std::filesystem::remove(file);
    ASSERT_EQ(dump["screens"].size(), 1u);
    EXPECT_EQ(dump["screens"][0]["screen"], "Screen");
    std::map<std::string, nlohmann::json> byPath;
    // Keyed by path, so the checks do not depend on the order of the dump. A path that is absent
    // reads as null below and fails its comparison.
    for (const auto& element : dump["screens"][0]["elements"]) byPath[element["path"]] = element;
    EXPECT_EQ(byPath["Screen"]["kind"], "Object");
    EXPECT_EQ(byPath["Screen/Button_Ok"]["kind"], "Button");
    EXPECT_EQ(byPath["Screen/Button_Ok"]["interactable"], true);
    // The dump gives the label to the child Text alone, although expect-text on the button finds
    // it as well.
    EXPECT_FALSE(byPath["Screen/Button_Ok"].contains("text"));
    EXPECT_EQ(byPath["Screen/Button_Ok/Text"]["text"], "Button_Ok label");
    EXPECT_EQ(byPath["Screen/Button_Locked"]["interactable"], false);
    EXPECT_EQ(byPath["Screen/Label"]["kind"], "Text");
    EXPECT_EQ(byPath["Screen/Label"]["text"], "Hello world");
    EXPECT_EQ(byPath["Screen/Input_Name"]["kind"], "InputField");
    EXPECT_EQ(byPath["Screen/Input_Name"]["text"], "Your name");
    EXPECT_EQ(byPath["Screen/Cover"]["kind"], "Image");
    EXPECT_EQ(byPath["Screen/Cover"]["interactable"], false);
    // The inactive middle Item is neither listed nor counted, so the first and third become [0]
    // and [1].
    EXPECT_TRUE(byPath.count("Screen/List/Item[0]") && byPath.count("Screen/List/Item[1]"));
    EXPECT_FALSE(byPath.count("Screen/List/Item[2]") || byPath.count("Screen/Hidden"));
    // Every listed path is a target the script can use again.
    for (const auto& [path, element] : byPath) EXPECT_EQ(Run("expect " + path), "") << path;
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

// The texts the screens show go through the localization table: the labels of the templates by the
// UI manager's localization step, the texts set from code through LocalizationExtension. A label of
// any template, or a text of the code, without a row (or without a Russian text) fails here.
#include "game/UI/TextLocalizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/Managers/LocalizationManager.h"
#include "game/Model/LocalizationModel.h"
#include "game/Tools/CSVMap.h"
#include "engine/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall::test {
namespace {

namespace fs = std::filesystem;

// Loads the localization table once per test into a map keyed by the template text, so the tests
// can look up whatever TextLocalizer::Keys or the code yields. The world is real, with the
// packaged resources and the game's types, which lets the same fixture hold hand-made labels and
// instantiated templates.
class UITextsTest : public ::testing::Test {
protected:
    UITextsTest() {
        // The mounts come before the table is loaded below, since the load goes through these
        // resources.
        world.resources().Mount(LANEFALL_RESOURCES_DIR);
        world.resources().Mount(LANEFALL_GENERATED_DIR);
        engine::RegisterEngineTypes(world);
        RegisterGameTypes(world);
        // Keys and texts are unescaped on the way in, because labels hold real line breaks while
        // the table stores them escaped; a raw key would miss any multi-line label. Rows without a
        // key are skipped, and of two rows with the same key the later one wins.
        for (const LocalizationModel& row : Helpers::CSVMap<LocalizationModel>().loadCsvFromString(
                 world.resources().Load<engine::TextAsset>(LocalizationManager::kTablePath)->text))
            if (!row.Key.empty())
                table[LocalizationManager::UnescapeLineBreaks(row.Key)] = {LocalizationManager::UnescapeLineBreaks(row.Key),
                                                                         LocalizationManager::UnescapeLineBreaks(row.English),
                                                                         LocalizationManager::UnescapeLineBreaks(row.Russian)};
    }
    // Adds a child of `parent` with a Text on it. Calls append in order, which the expected key
    // lists below rely on.
    engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text) {
        auto* object = world.CreateObject(name, parent.transform());
        auto* label = object->AddComponent<engine::Text>();
        label->SetText(text);
        return *label;
    }
    // What is wrong with the key's row; empty when it has an English and a Russian text.
    std::string Problem(const std::string& key) const {
        // Reports the first failure found, in the order row, English, Russian. The English column
        // has to equal the key exactly, so a template text edited without its row shows up as "no
        // row", and a row edited on one side alone as a difference.
        auto row = table.find(key);
        if (row == table.end()) return "no row";
        if (row->second.English != key) return "the English text differs from the key: " + row->second.English;
        if (row->second.Russian.empty()) return "no Russian text";
        return {};
    }

    engine::World world;
    std::map<std::string, LocalizationModel> table;
};

// Builds one screen with a label for each reason to translate or to leave alone, then localizes it
// three times: first in Russian, again after a data label is filled, and last in English.
TEST_F(UITextsTest, LabelsShowTheirTranslationAndDataIsLeftAlone) {
    engine::GameObject& root = *world.CreateObject("Screen");
    engine::Text& play = Label(root, "Play", "Play");
    engine::Text& name = Label(root, "Name", "Knight");
    // The labels that must stay untouched mostly hold "Knight", a word the translator knows, so a
    // wrongly translated one would show "Рыцарь" and fail.
    name.translatable = false;
    engine::Text& message = Label(root, "Message", "Knight");
    message.richText = false;
    engine::Text& number = Label(root, "Number", "1 250");
    engine::Text& filled = Label(root, "Filled", "");
    auto* fieldObject = world.CreateObject("Field", root.transform());
    auto* field = fieldObject->AddComponent<engine::InputField>();
    // Makes the child named "Text" the field's content, hence data. Its sibling "Placeholder" is
    // not on that path and stays a label to translate.
    field->textComponentPath = "Text";
    engine::Text& typed = Label(*fieldObject, "Text", "Knight");
    engine::Text& placeholder = Label(*fieldObject, "Placeholder", "Knight");
    engine::Text& status = Label(root, "Status", "Knight");
    // Inactive on purpose: the walk has to reach hidden labels too.
    status.gameObject()->SetActive(false);

    // Unknown keys come back unchanged, so a wrongly visited "1 250" would still look right; the
    // check of Keys below is what catches it.
    auto russian = [](const std::string& key) { return key == "Play" ? std::string("Играть") : key == "Knight" ? std::string("Рыцарь") : key; };
    TextLocalizer::Localize(root, russian);
    struct Case {
        engine::Text* text;
        const char* shown;
    };
    const Case afterFirst[] = {{&play, "Играть"},   {&name, "Knight"},        {&message, "Knight"}, {&number, "1 250"},
                               {&typed, "Knight"},  {&placeholder, "Рыцарь"}, {&status, "Рыцарь"}};
    for (const Case& c : afterFirst) EXPECT_EQ(c.text->text(), c.shown) << c.text->gameObject()->name();
    // Asked after the Russian pass, Keys still gives the template texts, not the shown ones.
    // "Knight" appears twice, for the placeholder and the inactive status, as duplicates are kept.
    EXPECT_EQ(TextLocalizer::Keys(root), (std::vector<std::string>{"Play", "Knight", "Knight"}));

    // The label now holds a translatable word, but it was empty when first seen, and that first
    // sight decides.
    filled.SetText("Knight");
    TextLocalizer::Localize(root, russian);
    EXPECT_EQ(filled.text(), "Knight") << "a label empty when first seen shows data: a name here";

    // The screen sets one label from code; a new language leaves it to the screen.
    status.SetText("bob");
    auto english = [](const std::string& key) { return key; };
    // The identity translator returns what it is given, so "Играть" turns back into "Play" only if
    // the localizer passes the remembered template text and not the text on screen.
    TextLocalizer::Localize(root, english);
    const Case afterSecond[] = {{&play, "Play"}, {&placeholder, "Knight"}, {&status, "bob"}, {&typed, "Knight"}};
    for (const Case& c : afterSecond) EXPECT_EQ(c.text->text(), c.shown) << c.text->gameObject()->name();
    // The status label shows "bob" yet still counts with its template key "Knight".
    EXPECT_EQ(TextLocalizer::Keys(root), (std::vector<std::string>{"Play", "Knight", "Knight"})) << "the keys stay the template texts";
}

// Walks the template folder on disk, so a new template is covered without being listed here.
TEST_F(UITextsTest, EveryLabelOfEveryTemplateHasARowWithARussianText) {
    const fs::path templates = fs::path(LANEFALL_RESOURCES_DIR) / "Prefabs" / "UI";
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(templates)) {
        if (entry.path().extension() != ".json") continue;
        // Turns a file path into a resource path: relative to the mounted folder, without
        // extension, with forward slashes. For example, Prefabs/UI/A/B.json becomes
        // Prefabs/UI/A/B.
        const std::string path = fs::relative(entry.path(), LANEFALL_RESOURCES_DIR).replace_extension().generic_string();
        auto source = world.resources().Load<engine::Template>(path);
        // A template that does not load ends the test here, before the dereference below.
        ASSERT_TRUE(source && source->prototype) << path;
        engine::GameObject* instance = world.Instantiate(*source);
        for (const std::string& key : TextLocalizer::Keys(*instance)) {
            // Counts labels, not distinct keys, so a text used by two templates counts twice.
            ++checked;
            const std::string problem = Problem(key);
            EXPECT_TRUE(problem.empty()) << path << ": \"" << key << "\": " << problem;
        }
        // The instance is destroyed and a frame run before the next template, so that screens do
        // not pile up in the world.
        world.Destroy(instance);
        world.Tick(0.02f);
    }
    // Without this floor the test would pass on a folder that yields no labels at all.
    EXPECT_GT(checked, 100);
}

// The texts the code shows through LocalizationExtension or hands to the info and question popups.
TEST_F(UITextsTest, EveryTextOfTheCodeHasARowWithARussianText) {
    // The list is kept by hand: a new text in the code needs an entry here to be checked. Entries
    // must match character for character, including placeholders such as {0} and the trailing
    // space after "due to: ".
    const char* keys[] = {
        "Loading...{0}%", "Looking for an Opponent...", "Choose an announcement to read it.", "Waiting for opponent",
        "Match will start in {0} seconds", "{0} per unit, cooldown {1} s", "Low", "Medium", "High", "Ultra", "Auto ({0})",
        "Quit", "Do you really want to quit the game?", "Low tech device",
        "Low tech device detected. Sorry, but You could experience freezing or lagging during usage. We are working on optimizing the game.",
        "Network error", "Failed to get match rewards from server.", "Matching failed",
        "Failed to start match. No selected skills found. Please select skills.", "No Ad Available",
        "No Ad available at this moment! Try again.", "Watch Ad Failed", "Failed to watch ad! Try again.", "No spins available",
        "Watch ad to make free spin?", "Sign In Failed", "Failed to sign in due to: ",
        "Failed to sign in due to the desktop game services account is not available", "Sign Up Failed", "Failed to sign up due to: ",
        "Reset Password", "Successfully sent reset password form on email.", "Reset Password Failed",
        "Failed to reset passowrd due to: ",
    };
    // Expectations do not stop the loop, so one run names all the missing rows.
    for (const char* key : keys) {
        const std::string problem = Problem(key);
        EXPECT_TRUE(problem.empty()) << "\"" << key << "\": " << problem;
    }
    // The support button's about text, as the resource holds it.
    const std::string about = world.resources().Load<engine::TextAsset>("Data/about")->text;
    // The whole resource text serves as a single key. Comparing with the empty string prints the
    // problem itself on failure.
    EXPECT_EQ(Problem(about), "") << "the about text";
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

/*
 * Checks the packaged translation table, the manager that looks texts up in it, the command-line
 * option that picks the language, and the app's start with that choice. The table tests mount the
 * real resources and read the same text both through the CSV reader and through the manager, so
 * content and lookup are tested against each other. The fixture collects log lines, because a
 * missing or repeated key is reported there and not by an error result. The app tests at the end
 * boot the whole game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Launcher.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/Managers/LocalizationManager.h"
#include "game/Model/LocalizationModel.h"
#include "game/Tools/CSVMap.h"
#include "game/tests/AppFixture.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::Language;

// The packaged table as the manager and the reader see it; every logged line is kept.
class LocalizationTableTest : public ::testing::Test {
protected:
    LocalizationTableTest() {
        // The level is a global setting, so the old one is kept for the destructor; Info is set so
        // that a stricter level cannot hide lines the tests count.
        previous_ = engine::Log::Level();
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        world.resources().Mount(LANEFALL_RESOURCES_DIR);
    }
    ~LocalizationTableTest() override {
        // The sink writes into `log` through this object, so it has to be removed before the
        // members are destroyed.
        engine::Log::SetSink(nullptr);
        engine::Log::SetLevel(previous_);
    }
    std::string PackagedTable() {
        auto table = world.resources().Load<engine::TextAsset>(LocalizationManager::kTablePath);
        // A missing table is only recorded as a failure and yields an empty text, since a fatal
        // assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(table) << LocalizationManager::kTablePath;
        return table ? table->text : "";
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    engine::World world;
    std::vector<std::string> log;

private:
    engine::LogLevel previous_;
};

std::set<std::string> Placeholders(const std::string& text) {
    // Matches lower-case letters and hyphens in braces, so "Restores {health}% of the health at
    // once." gives just "{health}". The result is a set: a translation may reorder or repeat
    // placeholders, but not lose, add or rename one.
    static const std::regex placeholder(R"(\{[a-z-]+\})");
    std::set<std::string> found;
    for (std::sregex_iterator i(text.begin(), text.end(), placeholder), end; i != end; ++i) found.insert(i->str());
    return found;
}

TEST_F(LocalizationTableTest, EveryRowHasAnEnglishAndARussianTextWithTheSamePlaceholders) {
    auto rows = Helpers::CSVMap<LocalizationModel>().loadCsvFromString(PackagedTable());
    ASSERT_FALSE(rows.empty());
    std::set<std::string> keys;
    for (const LocalizationModel& row : rows) {
        EXPECT_FALSE(row.Key.empty());
        EXPECT_TRUE(keys.insert(row.Key).second) << "listed twice: " << row.Key;
        // The keys are the English texts the configuration carries.
        EXPECT_EQ(row.English, row.Key);
        EXPECT_FALSE(row.Russian.empty()) << row.Key;
        EXPECT_NE(row.Russian, row.English) << row.Key;
        EXPECT_EQ(Placeholders(row.Russian), Placeholders(row.English)) << row.Key;
    }
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(LocalizationTableTest, EveryTitleAndDescriptionOfTheGameConfigurationIsInTheTable) {
    std::ifstream file(std::string(LANEFALL_API_CONFIG) + "/game.json");
    ASSERT_TRUE(file);
    auto config = nlohmann::json::parse(file);
    LocalizationManager manager;
    manager.LoadTexts(PackagedTable());
    // Russian is needed here: an English text equals its key, and so does the answer for a missing
    // key, so in English a gap would go unnoticed.
    manager.ChangeLanguage(Language::Russian);
    int checked = 0;
    for (const char* list : {"skills", "unitSkills"})
        for (const auto& item : config.at(list))
            for (const char* member : {"title", "description"}) {
                std::string key = item.at(member).get<std::string>();
                EXPECT_NE(manager.GetTranslation(key), key) << list << "." << member << ": " << key;
                ++checked;
            }
    EXPECT_GT(checked, 0);
    // The rest are the game's own texts: each is written, quoted, in a screen's template or in the
    // game's source, in the tutorial's lines, or is the whole of a packaged text (the about text).
    std::string screens;
    const std::filesystem::path root = std::filesystem::path(LANEFALL_RESOURCES_DIR).parent_path();
    for (const auto& folder : {root / "resources/Prefabs/UI", root / "game", root / "resources/Data"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().string().find("/tests/") == std::string::npos) {
                std::ifstream in(entry.path());
                // A .txt file has no quotes of its own; wrapping it in a pair lets the quoted
                // search below match a key that is the entire file.
                const bool wholeText = entry.path().extension() == ".txt";
                if (wholeText) screens += '"';
                screens.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                if (wholeText) screens += '"';
            }
    std::ifstream tutorial(root / "resources/Data/tutorial.json");
    screens.append(std::istreambuf_iterator<char>(tutorial), std::istreambuf_iterator<char>());
    for (const LocalizationModel& row : Helpers::CSVMap<LocalizationModel>().loadCsvFromString(PackagedTable())) {
        // Texts of the configuration were counted above, so only the other keys are looked for in
        // the sources and counted here.
        bool configured = false;
        for (const char* list : {"skills", "unitSkills"})
            for (const auto& item : config.at(list))
                for (const char* member : {"title", "description"}) configured = configured || item.at(member).get<std::string>() == row.Key;
        if (!configured) {
            // Templates write a line break as "\\n", as the table does; a packaged text has the break itself.
            const bool used = screens.find("\"" + row.Key + "\"") != std::string::npos ||
                              screens.find("\"" + LocalizationManager::UnescapeLineBreaks(row.Key) + "\"") != std::string::npos;
            EXPECT_TRUE(used) << "a key nothing uses: " << row.Key;
            ++checked;
        }
    }
    // Each configured text and each remaining key was counted once, so the sum meets the key count
    // only if no configured text is shared by two items and none of the table's keys was passed
    // over.
    EXPECT_EQ(manager.KeyCount(), static_cast<std::size_t>(checked));
}

TEST_F(LocalizationTableTest, LooksUpInTheCurrentLanguage) {
    LocalizationManager manager;
    manager.LoadTexts(PackagedTable());
    struct Case {
        const char* key;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {"Knight", "Knight", "Рыцарь"},
        {"Slow, tough and hits hard.", "Slow, tough and hits hard.", "Медлительный, живучий и бьёт очень больно."},
        {"Restores {health}% of the health at once.", "Restores {health}% of the health at once.",
         "Мгновенно восстанавливает {health}% здоровья."},
    };
    EXPECT_EQ(manager.CurrentLanguage(), Language::English);
    for (const Case& c : cases) EXPECT_EQ(manager.GetTranslation(c.key), c.english);
    // Counts from after the English lookups: to Russian is one, back to English is two, and the
    // repeated English adds nothing.
    int raised = 0;
    auto subscription = manager.LanguageChangedEvent().Subscribe([&](Language) { ++raised; });
    manager.ChangeLanguage(Language::Russian);
    EXPECT_EQ(manager.CurrentLanguage(), Language::Russian);
    for (const Case& c : cases) EXPECT_EQ(manager.GetTranslation(c.key), c.russian);
    manager.ChangeLanguage(Language::English);
    manager.ChangeLanguage(Language::English);
    EXPECT_EQ(manager.GetTranslation("Knight"), "Knight");
    EXPECT_EQ(raised, 2) << "raised once per change, not for the language already in force";
    EXPECT_TRUE(log.empty());
}

TEST_F(LocalizationTableTest, AMissingKeyShowsItselfAndIsLoggedOnce) {
    LocalizationManager manager;
    manager.LoadTexts(PackagedTable());
    const std::string line = "Localization key: No such text - not found.";
    EXPECT_EQ(manager.GetTranslation("No such text"), "No such text");
    EXPECT_EQ(manager.GetTranslation("No such text"), "No such text");
    // Changing the language does not make the manager forget which missing keys it has already
    // logged.
    manager.ChangeLanguage(Language::Russian);
    EXPECT_EQ(manager.GetTranslation("No such text"), "No such text");
    EXPECT_EQ(manager.GetTranslation(""), "");
    EXPECT_EQ(Count(line), 1);
    // The second line comes from the empty key, which is looked up and reported like any other
    // missing key.
    EXPECT_EQ(log.size(), 2u) << "one line for each missing key";
}

TEST_F(LocalizationTableTest, ADuplicateKeyKeepsItsFirstTextsAndWarns) {
    LocalizationManager manager;
    // Covers four things at once: a repeated key, a row without a key, a quoted comma and carriage
    // returns at the line ends. Only "hello" and "bye" remain, which makes two keys.
    manager.LoadTexts("Key,English,Russian\r\n"
                      "hello,Hello,Привет\r\n"
                      ",Skipped,Пропуск\r\n"
                      "hello,Hi,Здравствуй\r\n"
                      "bye,\"Bye, then\",Пока\r\n");
    EXPECT_EQ(manager.KeyCount(), 2u);
    EXPECT_EQ(manager.GetTranslation("hello"), "Hello");
    manager.ChangeLanguage(Language::Russian);
    EXPECT_EQ(manager.GetTranslation("hello"), "Привет");
    EXPECT_EQ(manager.GetTranslation("bye"), "Пока") << "no carriage return left on the last column";
    // The row without a key is dropped silently; the repeated one is the only reason for a line.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.front(), "Localization key: hello - listed twice; the first texts are kept.");
}

TEST(LocalizationCommandLine, LanguageTakesEnOrRu) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::optional<Language> language;
    };
    // Without the option the parse succeeds and leaves the language unset, which differs from
    // choosing English. Only the two short codes are accepted, not a language's name. The language
    // in the failing rows is filler and is not compared.
    const Case cases[] = {
        {{}, true, std::nullopt},
        {{"--language", "en"}, true, Language::English},
        {{"--language", "ru"}, true, Language::Russian},
        {{"--language", "de"}, false, Language::English},
        {{"--language", "Russian"}, false, Language::English},
        {{"--language"}, false, Language::English},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed = ParseCommandLine(c.args);
        // Fatal, because the next line reads the options, which a failed parse does not have.
        ASSERT_EQ(parsed.options.has_value(), c.ok) << parsed.error;
        if (c.ok) EXPECT_EQ(parsed.options->language, c.language);
        else EXPECT_NE(parsed.error.find("--language"), std::string::npos) << parsed.error;
    }
}

TEST_F(AppFixture, TheAppsManagerLoadsThePackagedTableInTheLanguageOfTheRun) {
    LaunchOptions options = *ParseCommandLine({"--language", "ru"}).options;
    Boot(options);
    auto& manager = App::Get<ILocalizationManager>();
    EXPECT_EQ(manager.CurrentLanguage(), Language::Russian);
    EXPECT_EQ(LocalizationExtension::Localize("Archmage"), "Архимаг");
    EXPECT_EQ(LocalizationExtension::Localize("No such text"), "No such text");
    // Counted by the reader, independently of the manager, to be compared with the number the
    // manager logs. Rows and keys agree only while the table has no repeated or empty key, which
    // an earlier test checks.
    const std::size_t keys = Helpers::CSVMap<LocalizationModel>()
                                 .loadCsvFromString(world.resources().Load<engine::TextAsset>(LocalizationManager::kTablePath)->text)
                                 .size();
    // A lower bound, so that an almost empty table cannot pass merely because both counts agree.
    EXPECT_GE(keys, 40u);
    EXPECT_TRUE(Logged("Localization: " + std::to_string(keys) + " keys; the texts are in Russian"));
}

TEST_F(AppFixture, TheAppsManagerStartsInEnglish) {
    Boot();
    EXPECT_EQ(App::Get<ILocalizationManager>().CurrentLanguage(), Language::English);
    EXPECT_EQ(LocalizationExtension::Localize("Archmage"), "Archmage");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

// The settings popup's language and graphics choices through the real screens: the texts of the
// shown screens change language at once, the choices are kept on the device and outlive a restart.
#include <gtest/gtest.h>

#include "game/Managers/Interfaces/ILocalizationManager.h"
#include "game/Managers/Interfaces/IQualityManager.h"
#include "game/UI/Popup/SettingsPopup.h"
#include "game/UI/Popup/tests/MenuScreensFixture.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Button.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::Language;
using Common::QualityLevel;

// Paths are relative to the root of the named screen. kQuality ends in a slash because the name of
// a child is appended to it, while kLanguage is a complete path.
constexpr const char* kSettings = "SettingsPopup";
constexpr const char* kLanguage = "Popup/Panel_Bottom/Button_Language";
constexpr const char* kQuality = "Popup/Panel_Settings/Object_Quality/";

class SettingsLanguageQualityTest : public MenuScreensFixture {
protected:
    // Returns void because ASSERT_TRUE needs that: on failure it records the error and returns
    // from this helper alone, so the calling test goes on to its next line.
    void OpenSettings() {
        Tap("MainPage", "Panel_ButtomMenu/Button_Settings");
        ASSERT_TRUE(Ready(kSettings));
    }
    Language CurrentLanguage() { return App::Get<ILocalizationManager>().CurrentLanguage(); }
    std::string Title() { return TextOf(kSettings, "Popup/Text_Title"); }
};

TEST_F(SettingsLanguageQualityTest, TheLanguageButtonTurnsEveryShownTextAtOnceAndTheChoiceOutlivesARestart) {
    BootSignedIn();
    OpenSettings();
    struct Shown {
        const char* screen;
        const char* part;
        const char* english;
        const char* russian;
    };
    // The popup that is open, a code-set text in it, and the page under it.
    const Shown shown[] = {
        {kSettings, "Popup/Text_Title", "Settings", "Настройки"},
        {kSettings, "Popup/Panel_Settings/Object_Bgm/Text_Label", "Music", "Музыка"},
        {kSettings, "Popup/Panel_Settings/Object_Quality/Text_Label", "Graphics", "Графика"},
        {kSettings, "Popup/Panel_Bottom/Button_Logout/Text", "Log out", "Выйти"},
        {kSettings, "Popup/Panel_Bottom/Button_Language/Text", "English", "Русский"},
        {"MainPage", "Button_Play/Text", "PLAY", "В БОЙ"},
    };
    for (const Shown& s : shown) EXPECT_EQ(TextOf(s.screen, s.part), s.english) << s.part;
    // Read before the switch, so the comparison afterwards does not depend on which name the
    // fixture signs in with.
    const std::string userName = TextOf("MainPage", "Panel_UserInfo/Panel_Data/Text_Username");

    // One tap has to change every row of the table, on the popup and on the page beneath it, with
    // no frame or redraw asked for in between.
    Tap(kSettings, kLanguage);
    EXPECT_EQ(CurrentLanguage(), Language::Russian);
    for (const Shown& s : shown) EXPECT_EQ(TextOf(s.screen, s.part), s.russian) << s.part << ", without reopening";
    EXPECT_EQ(TextOf("MainPage", "Panel_UserInfo/Panel_Data/Text_Username"), userName) << "a name is never translated";
    // Applying and saving are separate steps: the texts have already changed, but the saved data
    // has no language until Close is tapped.
    EXPECT_EQ(Saved().language, std::nullopt) << "kept on the device when the popup closes";
    Tap(kSettings, "Popup/Button_Close");
    EXPECT_EQ(Saved().language, Language::Russian);

    Restart();
    // After the restart the main page must come up with no sign-in popup over it before its texts
    // and buttons are used.
    ASSERT_TRUE(FramesUntil([&] { return ui().CurrentPage() == "MainPage" && !ui().IsPopupShown<SignInPopup>(); }));
    EXPECT_EQ(CurrentLanguage(), Language::Russian);
    EXPECT_EQ(TextOf("MainPage", "Button_Play/Text"), "В БОЙ");
    OpenSettings();
    EXPECT_EQ(Title(), "Настройки");
    // The button toggles between the two languages, so a second choice from Russian leads back to
    // English, on the page under the popup as well.
    Tap(kSettings, kLanguage);
    EXPECT_EQ(Title(), "Settings") << "and back";
    EXPECT_EQ(TextOf("MainPage", "Button_Play/Text"), "PLAY");
}

// A popup drawn with texts from code (the quit question) follows the language while it is open.
TEST_F(SettingsLanguageQualityTest, APopupWithTextsFromCodeFollowsTheLanguageWhileOpen) {
    BootSignedIn();
    // Back on the main page brings up the quit question, whose texts are passed in by code rather
    // than laid out in the screen.
    PressBack();
    ASSERT_TRUE(Ready("QuestionPopup"));
    EXPECT_EQ(TextOf("QuestionPopup", "Popup/Text_Question"), "Do you really want to quit the game?");
    // The language is switched through the manager while the question is open, and the popup is
    // not drawn again before its title and question are read.
    App::Get<ILocalizationManager>().ChangeLanguage(Language::Russian);
    EXPECT_EQ(TextOf("QuestionPopup", "Popup/Text_Title"), "Выход");
    EXPECT_EQ(TextOf("QuestionPopup", "Popup/Text_Question"), "Вы действительно хотите выйти из игры?");
}

TEST_F(SettingsLanguageQualityTest, TheGraphicsChoiceStepsThroughTheLevelsAppliesAtOnceAndOutlivesARestart) {
    BootSignedIn();
    auto& quality = App::Get<IQualityManager>();
    // A reference to the current settings, not a copy, so each step below sees the values that the
    // tap has just applied.
    auto& settings = engine::QualitySettings::Current();
    OpenSettings();
    // Before a choice is made the value reads "Auto" with the recommended level in brackets. That
    // level is asked from the manager, so the test does not assume a particular one.
    const std::string recommended = TextOf(kSettings, std::string(kQuality) + "Text_Value");
    EXPECT_EQ(recommended, "Auto (" + std::string(Common::EnumName(quality.RecommendedLevel())) + ")");
    EXPECT_FALSE(Get<engine::Button>(kSettings, std::string(kQuality) + "Button_Lower").interactable()) << "Auto is the first";

    struct Step {
        const char* button;
        QualityLevel level;
        const char* shown;
        float renderScale;
    };
    // The order matters, as each step starts from the level before it: up from Auto through Low to
    // Ultra, then down again to Low. High and Ultra share a render scale of 1.0, so only the level
    // and the shown text tell them apart. The walk ends on Low, which the Russian text, the saved
    // value and the checks after the restart all rely on.
    const Step steps[] = {
        {"Button_Higher", QualityLevel::Low, "Low", 0.5f},       {"Button_Higher", QualityLevel::Medium, "Medium", 0.75f},
        {"Button_Higher", QualityLevel::High, "High", 1.0f},     {"Button_Higher", QualityLevel::Ultra, "Ultra", 1.0f},
        {"Button_Lower", QualityLevel::High, "High", 1.0f},      {"Button_Lower", QualityLevel::Medium, "Medium", 0.75f},
        {"Button_Lower", QualityLevel::Low, "Low", 0.5f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        Tap(kSettings, std::string(kQuality) + s.button);
        EXPECT_EQ(quality.QualityLevel(), s.level);
        EXPECT_EQ(TextOf(kSettings, std::string(kQuality) + "Text_Value"), s.shown);
        EXPECT_FLOAT_EQ(settings.renderScale, s.renderScale) << "applied at once";
        // Higher is disabled at Ultra alone and must be usable again one step below it.
        EXPECT_EQ(Get<engine::Button>(kSettings, std::string(kQuality) + "Button_Higher").interactable(), s.level != QualityLevel::Ultra);
    }
    App::Get<ILocalizationManager>().ChangeLanguage(Language::Russian);
    // The level name is a text set by code, so it too has to change language while the popup stays
    // open.
    EXPECT_EQ(TextOf(kSettings, std::string(kQuality) + "Text_Value"), "Низкое");
    Tap(kSettings, "Popup/Button_Close");
    EXPECT_EQ(Saved().qualityLevel, QualityLevel::Low);

    Restart();
    ASSERT_TRUE(FramesUntil([&] { return ui().CurrentPage() == "MainPage" && !ui().IsPopupShown<SignInPopup>(); }));
    // The manager and the engine settings are fetched anew after the restart instead of through
    // the references taken before it.
    EXPECT_EQ(App::Get<IQualityManager>().QualityLevel(), QualityLevel::Low);
    // The saved level has to be applied to the engine at start-up, not just remembered: Low means
    // no shadows and half render scale.
    EXPECT_FALSE(engine::QualitySettings::Current().shadows);
    EXPECT_FLOAT_EQ(engine::QualitySettings::Current().renderScale, 0.5f);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

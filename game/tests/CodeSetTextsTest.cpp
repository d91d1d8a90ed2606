// Texts set from code: what is no text of the localization table (the build and version line) is
// shown as it is, never looked up; a table text is looked up once, by the screen that shows it, and
// never its translation again. The log has a missing-key line for every lookup that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/UI/Popup/ConnectionLostNotice.h"
#include "game/tests/AppFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestDriver.h"

namespace Quillmoor::Lanefall::test {
namespace {

TEST_F(AppFixture, AStartUpLooksUpNoTextOutsideTheTableAndShowsTheBuildLineAsItIs) {
    for (Common::Language language : {Common::Language::English, Common::Language::Russian}) {
        SCOPED_TRACE(static_cast<int>(language));
        log.clear();
        LaunchOptions options;
        options.config = std::filesystem::path(LANEFALL_API_CONFIG) / "game.json";
        options.language = language;
        Boot(std::move(options));
        ASSERT_TRUE(FramesUntil([] { return App::Get<IGameplayManager>().GetGameConfig() != nullptr; }));
        Frames(3);
        for (const auto& line : log) EXPECT_FALSE(line.starts_with("Localization key: ")) << line;
        const std::string build = App::Get<IDataManager>().GetAppInfo().ToString();
        for (const char* page : {"Canvas/MainPage/Text_AppInfo", "Canvas/GamePage/Text_AppInfo"})
            EXPECT_EQ(engine::UITestDriver::Find(world, page)->GetComponent<engine::Text>()->text(), build) << page;
        world.Destroy(world.Find("[MainApp]"));
        world.Tick(1.0f / 30);
        App::Instance().Dispose();
    }
}

// The connection notice hands its texts to the info popup, which translates them.
TEST_F(AppFixture, ANoticeInRussianIsTranslatedOnceAndItsTranslationNeverLookedUp) {
    LaunchOptions options;
    options.config = std::filesystem::path(LANEFALL_API_CONFIG) / "game.json";
    options.language = Common::Language::Russian;
    Boot(std::move(options));
    ASSERT_TRUE(FramesUntil([] { return App::Get<IGameplayManager>().GetGameConfig() != nullptr; }));
    log.clear();
    ConnectionLostNotice::Draw();
    Frames(1);
    auto text = [&](const char* part) {
        return engine::UITestDriver::Find(world, std::string("Canvas/InfoPopup/Popup/") + part)->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(text("Text_Title"), "Соединение потеряно");
    EXPECT_EQ(text("Text_Description"), "Соединение с игровым сервером потеряно. Матч окончен.");
    for (const auto& line : log) EXPECT_FALSE(line.starts_with("Localization key: ")) << line;
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

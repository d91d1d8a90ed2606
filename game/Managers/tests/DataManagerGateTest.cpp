/*
 * Checks the data manager inside a booted app. The first test hands made-up configurations
 * straight to its handler and counts the popups each one draws; the second changes a value in
 * memory, shuts the app down and reads the value back from disk through a new manager.
 */
#include <gtest/gtest.h>

#include "game/Managers/DataManager.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/UI/Popup/PopupKinds.h"
#include "game/tests/AppFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

class DataManagerGateTest : public AppFixture {};

TEST_F(DataManagerGateTest, TheVersionTestWinsOverMaintenance) {
    Boot();
    auto& data = App::Get<IDataManager>();
    const std::string installed = data.GetAppInfo().version;
    struct Case { bool checkVersion; const char* version; bool maintenance; bool updatePopup; bool maintenancePopup; };
    // A null version stands for the installed one, which needs no update. Row two asks for both
    // popups and gets only the update; row four has the same version with the check off, so
    // maintenance shows.
    const Case cases[] = {
        {true, "9.9.9999", false, true, false}, {true, "9.9.9999", true, true, false},
        {false, "9.9.9999", false, false, false}, {false, "9.9.9999", true, false, true},
        {true, nullptr, true, false, true}, {true, nullptr, false, false, false},
    };
    for (const auto& c : cases) {
        ui().HidePopup<AppVersionUpdatePopup>();
        ui().HidePopup<GameUnderMaintenancePopup>();
        GameConfig config;
        config.checkForAppVersion = c.checkVersion;
        config.appVersion = c.version ? c.version : installed;
        config.gameUnderMaintenance = c.maintenance;
        // The record of requests grows from case to case, so only the difference counts.
        auto updatesBefore = ui().DrawnPopups(ScreenName<AppVersionUpdatePopup>::value).size();
        auto maintenanceBefore = ui().DrawnPopups(ScreenName<GameUnderMaintenancePopup>::value).size();
        data.GameConfigLoadedEventHandler(config);
        EXPECT_EQ(ui().DrawnPopups(ScreenName<AppVersionUpdatePopup>::value).size() - updatesBefore, c.updatePopup ? 1u : 0u)
            << c.checkVersion << " " << config.appVersion << " " << c.maintenance;
        EXPECT_EQ(ui().DrawnPopups(ScreenName<GameUnderMaintenancePopup>::value).size() - maintenanceBefore, c.maintenancePopup ? 1u : 0u)
            << c.checkVersion << " " << config.appVersion << " " << c.maintenance;
    }
}

TEST_F(DataManagerGateTest, BootLoadsTheLocalDataOnceAndShutdownSavesIt) {
    Boot();
    auto& data = App::Get<IDataManager>();
    EXPECT_TRUE(data.DataLoaded());
    EXPECT_TRUE(data.GetLocalData()->isFirstAppStart);
    data.GetLocalData()->musicVolume = 0.25f;
    App::Instance().Dispose();
    ASSERT_TRUE(std::filesystem::exists(dataFolder / "localData.dat"));
    // A new manager holds nothing in memory, so 0.25 can only come from the file.
    DataManager next;
    next.LoadAllData();
    EXPECT_FLOAT_EQ(next.GetLocalData()->musicVolume, 0.25f);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

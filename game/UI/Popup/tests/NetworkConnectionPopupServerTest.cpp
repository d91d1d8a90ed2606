#include <gtest/gtest.h>

#include "game/Managers/Interfaces/INetworkManager.h"
#include "game/Settings/Settings.h"
#include "game/UI/Popup/PopupKinds.h"
#include "game/tests/ServerAppFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

// The connectivity probe aimed at a real lanefall-api: stopping the server brings the offline
// notice up, starting it again on the same port takes it down.
class NetworkConnectionPopupServerTest : public ServerAppFixture {};

TEST_F(NetworkConnectionPopupServerTest, TheOfflineNoticeComesWhenTheServerStopsAndGoesWhenItIsBack) {
    StartServer();
    ASSERT_FALSE(HasFatalFailure());
    Settings::Set("connectivityCheckUrl", server.Url("/generate_204"));
    BootOnServer();
    ASSERT_FALSE(HasFatalFailure());
    auto reports = Record(App::Get<INetworkManager>().NetworkStatusChangedEvent());
    ASSERT_TRUE(FramesUntil([&] { return reports->count > 0; }));
    EXPECT_TRUE(std::get<0>(reports->last));
    EXPECT_FALSE(ui().IsPopupShown<NetworkConnectionPopup>());

    const int port = server.port();
    server.Stop();
    ASSERT_TRUE(FramesUntil([&] { return ui().IsPopupShown<NetworkConnectionPopup>(); }));
    EXPECT_EQ(ui().ActiveScreens().back(), "NetworkConnectionPopup");

    ASSERT_TRUE(server.Start(port)) << server.error();
    ASSERT_TRUE(FramesUntil([&] { return !ui().IsPopupShown<NetworkConnectionPopup>(); }));
    EXPECT_TRUE(std::get<0>(reports->last));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

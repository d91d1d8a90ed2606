/*
 * Checks the App's life from registration through boot to disposal and rebuild. Tests that call
 * Boot run the first frame, in which MainApp boots the App, and then read the outcome from the
 * services and from the requests that the sound and UI managers recorded. Whatever the boot reads,
 * such as the device facts, has to be set before Boot. The App is reached through a global
 * instance, which the fixture disposes of after a test so that the next one starts afresh.
 */
#include <typeindex>

#include "game/Gameplay/Controllers/LevelController.h"
#include "game/Managers/Interfaces/IAdsManager.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/IInputManager.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/ILocalizationManager.h"
#include "game/Managers/Interfaces/INetworkManager.h"
#include "game/Managers/Interfaces/INotificationsManager.h"
#include "game/Managers/Interfaces/IQualityManager.h"
#include "game/Managers/Interfaces/IScenesManager.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/UI/Popup/PopupKinds.h"
#include "game/tests/AppFixture.h"

namespace Quillmoor::Lanefall::test {
namespace {

// Needs no Boot, as registration happens when the App is built. The vectors are compared element
// by element, so swapping two services fails as surely as dropping one.
TEST_F(AppFixture, ServicesAreRegisteredInTheFixedOrder) {
    std::vector<std::type_index> expected = {
        typeid(INetworkManager), typeid(ILoadObjectsManager), typeid(ILocalizationManager), typeid(IDataManager),
        typeid(INotificationsManager), typeid(IInputManager), typeid(IGameplayManager), typeid(ISoundManager),
        typeid(IUIManager), typeid(IAppStateManager), typeid(IScenesManager), typeid(IQualityManager),
        typeid(IAdsManager), typeid(ITutorialManager)};
    EXPECT_EQ(App::Instance().RegisteredTypes(), expected);
}

TEST_F(AppFixture, BootReachesMainWithTheSignInPopupAndTheMenuMusic) {
    Boot();
    EXPECT_EQ(App::Get<IAppStateManager>().AppState(), Common::AppState::Main);
    EXPECT_TRUE(ui().IsPopupShown<SignInPopup>());
    const SoundManager::Request* musicRequest = nullptr;
    // Keeps the last Play request, so earlier sounds and requests of other kinds do not matter.
    for (auto& r : sound().History())
        if (r.kind == SoundManager::Request::Kind::Play) musicRequest = &r;
    // Stops the test before the null pointer would be dereferenced.
    ASSERT_NE(musicRequest, nullptr);
    const auto& music = *musicRequest;
    EXPECT_EQ(music.type, Common::SoundType::MainBackground);
    EXPECT_TRUE(music.parameters.Loop);
    EXPECT_FLOAT_EQ(music.parameters.Volume, 0.15f);
    EXPECT_TRUE(music.parameters.IsBackground);
    EXPECT_FALSE(music.parameters.Playlist);
    EXPECT_EQ(App::Get<IDataManager>().GetAppInfo().ToString(), "Build: development\nVersion: 0.1.0001");
}

TEST_F(AppFixture, LowEndDevicesSeeTheNotice) {
    struct Case { int memory, processors; bool notice; };
    // The cases sit on both sides of the limits: 3100 MB with 4 processors passes, while 3099 MB
    // or 3 processors alone is enough for the notice, however good the other figure is.
    for (Case c : {Case{3100, 4, false}, Case{3099, 8, true}, Case{6000, 3, true}, Case{8192, 8, false}}) {
        EXPECT_EQ(MainApp::IsLowEndDevice(c.memory, c.processors), c.notice) << c.memory << " MB, " << c.processors;
    }
    // Overrides the fixture's 8192 MB and 8 processors, and must precede Boot.
    SetDevice(3099, 8);
    Boot();
    auto notices = ui().DrawnPopups(ScreenName<InfoPopup>::value);
    // Exactly one notice, asserted because the next line indexes the list.
    ASSERT_EQ(notices.size(), 1u);
    auto message = std::any_cast<PopupMessage>(notices[0].message);
    ASSERT_EQ(message.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(message[0]), "Low tech device");
    EXPECT_FALSE(notices[0].setMainPriority);
}

TEST_F(AppFixture, ASecondBootstrapRemovesItselfAndTheFirstKeepsRunning) {
    Boot();
    MainApp* first = MainApp::Instance();
    engine::GameObject* second = world.CreateObject("[MainApp copy]");
    second->AddComponent<MainApp>();
    // The duplicate's start and its removal both have to be done within this one frame.
    Frames(1);
    EXPECT_EQ(MainApp::Instance(), first);
    EXPECT_EQ(world.Find("[MainApp copy]"), nullptr);
    EXPECT_TRUE(App::HasInstance());
}

TEST_F(AppFixture, ADisposedAppIsRebuiltUninitialisedOnNextAccess) {
    Boot();
    App::Instance().Dispose();
    EXPECT_FALSE(App::HasInstance());
    // Get builds a new App on demand, but building registers the services without initialising
    // them, so the controller lookup below finds null.
    auto& gameplay = App::Get<IGameplayManager>();
    EXPECT_TRUE(App::HasInstance());
    EXPECT_EQ(gameplay.GetController<LevelController>(), nullptr) << "Init has not run on the new App";
}

TEST_F(AppFixture, SameStateIsLoggedAndIgnored) {
    Boot();
    // Counted after Boot, which makes requests of its own; the repeated state must add nothing to
    // either total.
    std::size_t sounds = sound().History().size();
    std::size_t popups = ui().Requests().size();
    int raised = 0;
    App::Get<IAppStateManager>().AppStateChangedEvent().Add([&](Common::AppState) { ++raised; });
    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
    EXPECT_TRUE(Logged("Trying to set same state!!"));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(sound().History().size(), sounds);
    EXPECT_EQ(ui().Requests().size(), popups);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

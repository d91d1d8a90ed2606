/*
 * Runs the game from the engine's component callbacks. Awake claims the one instance slot, Start
 * brings up the services, loads the data and enters the main state, and Update ticks the App from
 * then on. OnDestroy undoes this in reverse, and the remaining callbacks pass straight on to
 * events.
 */
#include "game/MainApp.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IAppStateManager.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/UI/Popup/PopupKinds.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"

namespace Quillmoor::Lanefall {

namespace {
engine::Ref<MainApp>& InstanceRef() {
    static engine::Ref<MainApp> instance;
    return instance;
}
}  // namespace

MainApp* MainApp::Instance() { return InstanceRef().Get(); }

bool MainApp::IsLowEndDevice(int systemMemoryMb, int processorCount) {
    // Either limit is enough and both are strict: 3100 MB with 4 processors passes, 3099 MB or 3
    // processors does not.
    return systemMemoryMb < kLowEndMemoryMb || processorCount < kLowEndProcessors;
}

void MainApp::Awake() {
    auto& world = engine::World::Current();
    // A second MainApp destroys its own game object and leaves the slot alone, so IsInstance keeps
    // its Start, Update and OnDestroy from touching the App.
    if (Instance() && Instance() != this) {
        world.Destroy(gameObject());
        return;
    }
    InstanceRef().Reset(this);
    world.DontDestroyOnLoad(gameObject());
    world.time().SetTargetFrameRate(30);
}

void MainApp::Start() {
    if (!IsInstance()) return;
    App& app = App::Instance();
    app.InitServices();
    _sceneLoaded = engine::World::Current().sceneLoaded().Subscribe([this](engine::Scene& scene) {
        _onLevelWasLoadedEvent.Raise(std::any(scene.buildIndex()));
    });
    App::Get<IDataManager>().LoadAllData();
    // The data is loaded first because entering Main looks at the player's login to decide on the
    // sign-in popup.
    App::Get<IAppStateManager>().ChangeAppState(Common::AppState::Main);
    auto& device = engine::World::Current().Subsystem<engine::Device>();
    if (IsLowEndDevice(device.systemMemorySize(), device.processorCount())) {
        App::Get<IUIManager>().DrawPopup<InfoPopup>(
            PopupMessage{std::string("Low tech device"),
                         std::string("Low tech device detected. Sorry, but You could experience freezing or lagging during usage. "
                                     "We are working on optimizing the game.")},
            false);
    }
}

void MainApp::Update() {
    if (IsInstance()) App::Instance().Update();
}

void MainApp::LateUpdate() { _lateUpdateEvent.Raise(); }
void MainApp::FixedUpdate() { _fixedUpdateEvent.Raise(); }
void MainApp::OnApplicationFocus(bool focus) { _onApplicationFocusEvent.Raise(focus); }
void MainApp::OnApplicationPause(bool pause) { _onApplicationPauseEvent.Raise(pause); }
void MainApp::OnApplicationQuit() { _onApplicationQuitEvent.Raise(); }

void MainApp::OnDestroy() {
    if (!IsInstance()) return;
    _sceneLoaded->Reset();
    if (App::HasInstance()) App::Instance().Dispose();
    // Cleared after Dispose, so the services can still reach Instance() while they shut down.
    InstanceRef().Reset(nullptr);
}

}  // namespace Quillmoor::Lanefall

/*
 * Creates and retires the single App, with its managers registered under the interfaces callers
 * look them up by. Construction only registers the managers; their Init runs later, when
 * InitServices is called. Instance, Create, HasInstance and the last step of Dispose share one
 * mutex, which guards the instance pointer and not the managers behind it.
 */
#include "game/App.h"

#include <stdexcept>
#include <utility>

#include "game/Managers/AdsManager.h"
#include "game/Managers/AppStateManager.h"
#include "game/Managers/DataManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/InputManager.h"
#include "game/Managers/LoadObjectsManager.h"
#include "game/Managers/LocalizationManager.h"
#include "game/Managers/NetworkManager.h"
#include "game/Managers/NotificationsManager.h"
#include "game/Managers/QualityManager.h"
#include "game/Managers/ScenesManager.h"
#include "game/Managers/SoundManager.h"
#include "game/Managers/TutorialManager.h"
#include "game/Managers/UIManager.h"

namespace Quillmoor::Lanefall {

std::mutex App::_sync;
std::unique_ptr<App> App::_Instance;

// The order here is the order of Init, Update and Dispose.
App::App(LaunchOptions options) : _options(std::move(options)) {
    // Instance and Create hold _sync while this constructor runs, and std::mutex is not recursive,
    // so a manager's constructor must not call App::Get; such lookups belong in Init or later.
    AddService<INetworkManager>(std::make_shared<NetworkManager>());
    AddService<ILoadObjectsManager>(std::make_shared<LoadObjectsManager>());
    AddService<ILocalizationManager>(std::make_shared<LocalizationManager>());
    AddService<IDataManager>(std::make_shared<DataManager>());
    AddService<INotificationsManager>(std::make_shared<NotificationsManager>());
    AddService<IInputManager>(std::make_shared<InputManager>());
    AddService<IGameplayManager>(std::make_shared<GameplayManager>());
    AddService<ISoundManager>(std::make_shared<SoundManager>());
    AddService<IUIManager>(std::make_shared<UIManager>());
    AddService<IAppStateManager>(std::make_shared<AppStateManager>());
    AddService<IScenesManager>(std::make_shared<ScenesManager>());
    AddService<IQualityManager>(std::make_shared<QualityManager>());
    AddService<IAdsManager>(std::make_shared<AdsManager>());
    AddService<ITutorialManager>(std::make_shared<TutorialManager>());
}

App& App::Instance() {
    std::lock_guard<std::mutex> lock(_sync);
    // The constructor is private, so std::make_unique could not call it.
    if (!_Instance) _Instance.reset(new App(LaunchOptions{}));
    return *_Instance;
}

App& App::Create(LaunchOptions options) {
    std::lock_guard<std::mutex> lock(_sync);
    if (_Instance) throw std::logic_error("App::Create: the App exists already");
    _Instance.reset(new App(std::move(options)));
    return *_Instance;
}

bool App::HasInstance() {
    std::lock_guard<std::mutex> lock(_sync);
    return _Instance != nullptr;
}

void App::SoundClick() { Get<ISoundManager>().PlaySound(Common::SoundType::UIClick, 0.25f); }

void App::Dispose() {
    // Runs without the lock and with the instance still in place, so a manager can reach the
    // others through App::Get while it shuts down.
    ServiceLocatorBase::Dispose();
    // Declared outside the locked block so that the managers are destroyed after the mutex is
    // released; a destructor that called HasInstance would otherwise lock it twice.
    std::unique_ptr<App> retired;
    {
        std::lock_guard<std::mutex> lock(_sync);
        if (_Instance.get() == this) retired = std::move(_Instance);
    }
    // `retired` (this object) is freed on return; nothing below may touch members.
}

}  // namespace Quillmoor::Lanefall

// The application object: the service locator holding the fourteen managers for the whole run.
// Built on first use (under a lock); App::Get<T>() finds a manager by its interface.
#pragma once
#include <memory>
#include <mutex>

#include "game/Core/ServiceLocatorBase.h"

namespace Quillmoor::Lanefall {

class App : public ServiceLocatorBase {
public:
    static App& Instance();
    static bool HasInstance();
    template <class T> static T& Get() { return Instance().GetService<T>(); }
    // The user-interface click, played by button handlers before they act.
    static void SoundClick();
    // Disposes every service, then clears the instance: the next access builds a fresh App.
    void Dispose() override;

private:
    App();
    static std::mutex _sync;
    static std::unique_ptr<App> _Instance;
};

}  // namespace Quillmoor::Lanefall

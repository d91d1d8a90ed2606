// The application object: the service locator holding the fourteen managers for the whole run, and
// the options the run was started with. Built by Create, or on first use with the default options
// (under a lock); App::Get<T>() finds a manager by its interface.
#pragma once
#include <memory>
#include <mutex>

#include "game/Core/ServiceLocatorBase.h"
#include "game/LaunchOptions.h"

namespace Quillmoor::Lanefall {

class App : public ServiceLocatorBase {
public:
    static App& Instance();
    // Builds the App of a run started with `options`; an App that exists already is a programming
    // error, as its managers were made without them.
    static App& Create(LaunchOptions options);
    static bool HasInstance();
    template <class T> static T& Get() { return Instance().GetService<T>(); }
    // The user-interface click, played by button handlers before they act.
    static void SoundClick();
    // Disposes every service, then clears the instance: the next access builds a fresh App.
    void Dispose() override;
    const LaunchOptions& Options() const { return _options; }

private:
    explicit App(LaunchOptions options);
    const LaunchOptions _options;
    static std::mutex _sync;
    static std::unique_ptr<App> _Instance;
};

}  // namespace Quillmoor::Lanefall

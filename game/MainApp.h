// The bootstrap behaviour: the one game component the engine drives. It keeps a single live
// instance across scene loads, builds and ticks the App, and re-raises the engine's notifications
// as events for the services.
#pragma once
#include <any>

#include "engine/core/Event.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

class MainApp : public engine::ComponentOf<MainApp> {
public:
    static constexpr const char* kTypeName = "MainApp";
    static MainApp* Instance();

    // The loaded scene's build index, boxed.
    engine::Event<std::any>& OnLevelWasLoadedEvent() { return _onLevelWasLoadedEvent; }
    engine::Event<>& LateUpdateEvent() { return _lateUpdateEvent; }
    engine::Event<>& FixedUpdateEvent() { return _fixedUpdateEvent; }
    engine::Event<bool>& OnApplicationFocusEvent() { return _onApplicationFocusEvent; }
    engine::Event<>& OnApplicationQuitEvent() { return _onApplicationQuitEvent; }
    engine::Event<bool>& OnApplicationPauseEvent() { return _onApplicationPauseEvent; }

    // Memory below this (MB) or fewer processors than this counts as a low-end device.
    static constexpr int kLowEndMemoryMb = 3100;
    static constexpr int kLowEndProcessors = 4;
    static bool IsLowEndDevice(int systemMemoryMb, int processorCount);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    bool IsInstance() const { return Instance() == this; }
    engine::Event<std::any> _onLevelWasLoadedEvent;
    engine::Event<> _lateUpdateEvent;
    engine::Event<> _fixedUpdateEvent;
    engine::Event<bool> _onApplicationFocusEvent;
    engine::Event<> _onApplicationQuitEvent;
    engine::Event<bool> _onApplicationPauseEvent;
    // The live instance's own subscription: a copy must not remove the original's handler.
    engine::FreshOnCopy<engine::Subscription> _sceneLoaded;
};

}  // namespace Quillmoor::Lanefall

// A booted App talking to a real lanefall-api on loopback: the server starts on a free port with a
// fresh database before the App boots, and the App's endpoint points at it. Answers come back on
// later frames, so tests poll frames until what they wait for has happened, however slowly it comes.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IDataManager.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/tests/ApiServerProcess.h"
#include "game/Settings/Settings.h"
#include "game/tests/AppFixture.h"

namespace Quillmoor::Lanefall::test {

class ServerAppFixture : public AppFixture {
protected:
    ApiServerProcess server;

    ~ServerAppFixture() override { Settings::Reload(); }

    // Starts the server and aims the client at it (before Boot: the client reads it at start).
    void StartServer() {
        ASSERT_TRUE(server.Start()) << server.error();
        Settings::Set("apiEndpointUrl", server.Url("/api"));
        // The server's own rotation counts (server/config/server.json).
        Settings::Set("requestRotationTail", "7");
        Settings::Set("requestRotationHead", "3");
    }
    // Boots and waits for the server's game configuration.
    void BootOnServer(std::function<void()> beforeData = {}) {
        Boot(std::move(beforeData));
        ASSERT_TRUE(FramesUntil([] { return App::Get<IGameplayManager>().GetGameConfig() != nullptr; })) << "no game configuration";
    }
    // Boots, running `beforeData` once the services are up and before the local data loads: from
    // then on a remembered session may resume on any frame, the first one included, so whatever
    // must see that subscribes there.
    void Boot(std::function<void()> beforeData = {}) {
        App::Create({});
        if (beforeData) {
            _beforeData = App::Get<IDataManager>().DataLoadedEvent().Subscribe([this, run = std::move(beforeData)] {
                _beforeData.Reset();
                run();
            });
        }
        BootBuiltApp();
    }
    // Runs frames until `done` holds, giving the server a millisecond of each frame; a sign-in
    // hashes its password on purpose slowly.
    bool FramesUntil(const std::function<bool()>& done) { return AppFixture::FramesUntil(done, 1.0f / 30, std::chrono::milliseconds(1)); }
    // Ends the App as a quit would and boots a new one over the same data folder (see Boot for
    // `beforeData`).
    void Restart(bool onServer = true, std::function<void()> beforeData = {}) {
        world.Destroy(world.Find("[MainApp]"));
        world.Tick(1.0f / 30);
        if (App::HasInstance()) App::Instance().Dispose();
        if (onServer) BootOnServer(std::move(beforeData));
        else Boot(std::move(beforeData));
    }
    PlayerController& player() { return *App::Get<IGameplayManager>().GetController<PlayerController>(); }

    // Counts an event's raises and keeps its last payload (subscribed for the App's life).
    template <class... A> struct Recorder {
        int count = 0;
        std::tuple<std::decay_t<A>...> last;
    };
    template <class... A> std::shared_ptr<Recorder<A...>> Record(engine::Event<A...>& event) {
        auto recorder = std::make_shared<Recorder<A...>>();
        event.Add([recorder](A... args) {
            ++recorder->count;
            recorder->last = std::make_tuple(args...);
        });
        return recorder;
    }

private:
    engine::Subscription _beforeData;
};

}  // namespace Quillmoor::Lanefall::test

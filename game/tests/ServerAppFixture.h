// A booted App talking to a real lanefall-api on loopback: the server starts on a free port with a
// fresh database before the App boots, and the App's endpoint points at it. Answers come back on
// later frames, so tests poll frames until what they wait for has happened.
#pragma once
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/tests/ApiServerProcess.h"
#include "game/Settings/Settings.h"
#include "game/tests/AppFixture.h"

namespace Quillmoor::Lanefall::test {

class ServerAppFixture : public AppFixture {
protected:
    // Frames allowed for one answer; a sign-in hashes its password on purpose slowly, and each
    // polled frame yields a millisecond, so this is far beyond any healthy answer.
    static constexpr int kFrameLimit = 30000;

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
    void BootOnServer() {
        Boot();
        ASSERT_TRUE(FramesUntil([] { return App::Get<IGameplayManager>().GetGameConfig() != nullptr; })) << "no game configuration";
    }
    // Runs frames until `done` holds; false when it still does not after the frame limit.
    bool FramesUntil(const std::function<bool()>& done, int limit = kFrameLimit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.Tick(1.0f / 30);
            ::usleep(1000);
        }
        return done();
    }
    // Ends the App as a quit would and boots a new one over the same data folder.
    void Restart(bool onServer = true) {
        world.Destroy(world.Find("[MainApp]"));
        world.Tick(1.0f / 30);
        if (App::HasInstance()) App::Instance().Dispose();
        if (onServer) BootOnServer();
        else Boot();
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
};

}  // namespace Quillmoor::Lanefall::test

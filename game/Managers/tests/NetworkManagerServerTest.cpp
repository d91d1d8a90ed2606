/*
 * Runs the network manager against a real server process and checks whole round trips: an answer
 * with data, a refusal, and the connectivity probe as the server goes away. Settings are pointed
 * at the server before the manager is created, and each test then pumps frames until its callback
 * has run. World time is simulated, while the traffic takes real time, so the frame loop has to
 * serve both.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/Managers/NetworkManager.h"
#include "game/Model/Api/ApiAnswer.h"
#include "game/Managers/tests/ApiServerProcess.h"
#include "game/Model/GameConfig.h"
#include "game/Settings/Settings.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::APIServerRequest;

// The client against a real lanefall-api on a free port, with the probe aimed at its 204 page.
class NetworkManagerServerTest : public ::testing::Test {
protected:
    engine::World world;
    ApiServerProcess server;
    std::optional<NetworkManager> network;

    void SetUp() override {
        // The server comes first because its URLs are known only once it runs. If it fails to
        // start, the test body is skipped but TearDown still runs, and resetting an empty optional
        // is harmless.
        ASSERT_TRUE(server.Start()) << server.error();
        Settings::Set("apiEndpointUrl", server.Url("/api"));
        Settings::Set("connectivityCheckUrl", server.Url("/generate_204"));
        // The server's own counts (server/config/server.json).
        Settings::Set("requestRotationTail", "7");
        Settings::Set("requestRotationHead", "3");
        network.emplace();
        network->Init();
    }
    void TearDown() override {
        // The manager goes before the settings it was created with are reloaded.
        network.reset();
        Settings::Reload();
    }
    // Runs frames until `done` holds; the wall-clock bound only stops a broken run from hanging.
    bool FramesUntil(const std::function<bool()>& done, float step = 1.0f / 30) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            world.Tick(step);
            network->Update();
            // The pause gives the server process real time to answer; without it, the loop would
            // race through simulated seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    struct Answer {
        // Tells an answer that is itself a failure from the placeholder failure below.
        bool arrived = false;
        APIServerRequest request{};
        ApiResult result = ApiResult::Failure("not arrived");
    };
    static ApiCallback Into(Answer& a) {
        // The callback keeps a reference, so the Answer must outlive the request.
        return [&a](APIServerRequest r, const ApiResult& result) { a = {true, r, result}; };
    }
};

TEST_F(NetworkManagerServerTest, GetGameConfigAnswersTheConfigurationAsJsonText) {
    Answer answer;
    network->GetGameConfig(Into(answer));
    ASSERT_TRUE(FramesUntil([&] { return answer.arrived; }));
    EXPECT_EQ(answer.request, APIServerRequest::GetGameConfig);
    ASSERT_TRUE(answer.result.ok()) << answer.result.text();
    auto text = ApiAnswer<std::string>::Decode(answer.result);
    ASSERT_TRUE(text) << text.failure;
    // The configuration is packed twice: the envelope's data is a string, and that string is JSON
    // text to be parsed in its turn.
    auto config = GameConfig::FromJson(*text.data);
    EXPECT_TRUE(config) << config.error;
}

TEST_F(NetworkManagerServerTest, SignUpSucceedsOnceAndThenReportsTheServersRefusal) {
    Answer first, second;
    network->SignUp({"ann@lanefall.test", "ann", "secret-1"}, Into(first));
    ASSERT_TRUE(FramesUntil([&] { return first.arrived; }));
    EXPECT_EQ(first.request, APIServerRequest::SignUp);
    EXPECT_TRUE(first.result.ok()) << first.result.text();

    // The same registration again: the request itself succeeds, but the server answers with a
    // false status, which arrives as a refusal and not as a failure.
    network->SignUp({"ann@lanefall.test", "ann", "secret-1"}, Into(second));
    ASSERT_TRUE(FramesUntil([&] { return second.arrived; }));
    ASSERT_TRUE(second.result.refused()) << second.result.text();
    // The reason and the whole body reach the caller.
    EXPECT_EQ(second.result.text(), "e-mail already registered");
    EXPECT_TRUE(second.result.body().starts_with(R"({"status":false)")) << second.result.body();
}

TEST_F(NetworkManagerServerTest, TheProbeReportsOnlineWhileTheServerRunsAndOfflineOnceItStops) {
    std::vector<bool> reports;
    network->NetworkStatusChangedEvent().Add([&](bool online) { reports.push_back(online); });
    // Nothing before the first delay has passed.
    for (int i = 0; i < 4; ++i) world.Tick(1.0f);
    // Four seconds have passed, one short of the five-second delay between checks.
    EXPECT_TRUE(reports.empty());
    ASSERT_TRUE(FramesUntil([&] { return !reports.empty(); }, 0.25f));
    EXPECT_TRUE(reports.back());
    EXPECT_TRUE(network->NetworkStatus());

    server.Stop();
    ASSERT_TRUE(FramesUntil([&] { return reports.size() >= 2; }, 0.25f));
    EXPECT_FALSE(reports.back());
    EXPECT_FALSE(network->NetworkStatus());

    // After Dispose the loop ends at its next check: no further reports.
    network->Dispose();
    // Sixty steps of 0.25 s are 15 s, time for three more checks if the loop were still alive.
    for (int i = 0; i < 60; ++i) {
        world.Tick(0.25f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(reports.size(), 2u);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

// Password hashes run on threads of their own behind a bounded queue: under a flood of sign-ins
// every other call is still answered at once, and past the queue a sign-in is turned away (503).
#include <poll.h>

#include <memory>
#include <vector>

#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

void CallsOnTheIoThreads(ServerSettings& s) {
    s.workerThreads = 0;
    s.ioThreads = 2;
    s.passwordHashThreads = 1;
    // Slow enough that the queue of sign-ins lasts long after a short call's answer.
    s.passwordHash = {1, 16 * 1024, 1};
}

std::string SignInRequest(const TestServer& server) {
    const std::string body =
        server.Encode({{"api", "SignIn"}, {"data", {{"email", "flood@example.com"}, {"password", "secret-flood"}}}});
    return "POST /api HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(HttpPasswordFloodTest, OtherCallsAreAnsweredWhileSignInsQueue) {
    TestServer server([](ServerSettings& s, nlohmann::ordered_json&) { CallsOnTheIoThreads(s); });
    server.NewPlayer("flood");
    std::vector<std::unique_ptr<Connection>> flood;
    for (int i = 0; i < 24; ++i) {
        flood.push_back(std::make_unique<Connection>(server.port()));
        ASSERT_TRUE(flood.back()->SendRaw(SignInRequest(server)));
    }
    EXPECT_EQ(server.Call("GetGameConfig", nullptr)["status"], true);
    // One hashing thread cannot have finished 24 hashes by now: the answer did not wait for them.
    int waiting = 0;
    for (const auto& c : flood) {
        pollfd p{c->fd(), POLLIN, 0};
        if (::poll(&p, 1, 0) == 0) ++waiting;
    }
    EXPECT_GT(waiting, 0);
    for (const auto& c : flood) EXPECT_EQ(c->Read().status, 200);
}

TEST(HttpPasswordFloodTest, SignInsPastTheQueueAre503WithTheEnvelope) {
    TestServer server([](ServerSettings& s, nlohmann::ordered_json&) {
        CallsOnTheIoThreads(s);
        s.passwordHashQueue = 1;
    });
    server.NewPlayer("flood");
    std::vector<std::unique_ptr<Connection>> flood;
    for (int i = 0; i < 8; ++i) {
        flood.push_back(std::make_unique<Connection>(server.port()));
        ASSERT_TRUE(flood.back()->SendRaw(SignInRequest(server)));
    }
    int served = 0, busy = 0;
    for (const auto& c : flood) {
        const HttpReply reply = c->Read();
        if (reply.status == 200) ++served;
        if (reply.status == 503 && reply.body == R"({"status":false,"data":"server busy"})") ++busy;
    }
    EXPECT_GE(served, 1);
    EXPECT_GE(busy, 1);
    EXPECT_EQ(served + busy, 8);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

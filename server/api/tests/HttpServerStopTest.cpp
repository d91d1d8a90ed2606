// A stop while requests are out with a handler's own threads: the event loops stay up until each
// such request is answered, so a committed purchase never loses its answer.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "server/api/src/HttpServer.h"
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

// Keeps the request's Respond until the test answers it.
class HeldRequests {
public:
    void Hold(const HttpServer::Respond& respond) {
        std::lock_guard lock(mutex_);
        respond_ = respond;
        arrived_.notify_all();
    }
    HttpServer::Respond WaitForOne() {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [this] { return respond_.has_value(); });
        return *respond_;
    }
    // Its copy keeps the connection alive; it goes before the server does.
    void Release() {
        std::lock_guard lock(mutex_);
        respond_.reset();
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::optional<HttpServer::Respond> respond_;
};

TEST(HttpServerStopTest, ARequestInFlightIsAnsweredBeforeTheLoopsEnd) {
    HeldRequests held;
    HttpServer::Options options;
    options.ioThreads = 2;
    options.shutdownGrace = std::chrono::seconds(30);
    HttpServer server(options, HttpServer::Handler([&held](HttpRequest, const HttpServer::Respond& respond) {
                          held.Hold(respond);
                      }));
    server.Start();
    const unsigned short port = server.Port();
    Connection buyer(port);
    ASSERT_TRUE(buyer.SendRaw("POST /api HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}"));
    HttpServer::Respond respond = held.WaitForOne();

    std::thread stopper([&server] { server.Stop(); });
    // Once nobody listens, the loops have nothing left to do but the held request.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Connection(port).connected() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    respond({200, "application/json", R"({"status":true,"data":"bought"})", {}});
    // The copies hold the connection; the stop waits for every connection to end.
    respond = nullptr;
    held.Release();
    const HttpReply reply = buyer.Read();
    stopper.join();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, R"({"status":true,"data":"bought"})");
    EXPECT_NE(Connection::Lower(reply.headers).find("connection: close"), std::string::npos) << reply.headers;
}

TEST(HttpServerStopTest, AResponderCalledTwiceAnswersOnce) {
    HttpServer server(HttpServer::Options{}, HttpServer::Handler([](HttpRequest, const HttpServer::Respond& respond) {
                          respond({200, "text/plain", "first", {}});
                          respond({500, "text/plain", "second", {}});
                      }));
    server.Start();
    Connection connection(server.Port());
    EXPECT_EQ(connection.Request("GET", "/").body, "first");
    EXPECT_EQ(connection.Request("GET", "/").body, "first");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

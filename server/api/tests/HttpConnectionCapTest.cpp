// The connection cap: connections over it get a 503 and are closed instead of taking descriptors
// until accept fails; a freed place serves again. The cap stays below the descriptor limit.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <vector>

#include "server/api/src/HttpServer.h"
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

HttpServer::SimpleHandler Ok() {
    return [](const HttpRequest&) { return HttpResponse{200, "text/plain", "ok", {}}; };
}

TEST(HttpConnectionCapTest, ConnectionsOverTheCapAre503AndAFreedPlaceServesAgain) {
    HttpServer::Options options;
    options.maxConnections = 2;
    HttpServer server(options, Ok());
    server.Start();
    ASSERT_EQ(server.MaxConnections(), 2u);
    std::vector<std::unique_ptr<Connection>> served;
    for (int i = 0; i < 2; ++i) {
        served.push_back(std::make_unique<Connection>(server.Port()));
        ASSERT_EQ(served.back()->Request("GET", "/").status, 200);
    }
    Connection over(server.Port());
    const HttpReply refused = over.Read();
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.body, R"({"status":false,"data":"server busy"})");
    EXPECT_TRUE(over.PeerClosed());
    // The first two still work.
    for (const auto& c : served) EXPECT_EQ(c->Request("GET", "/").status, 200);

    // The server notices the close a moment later; until then a newcomer is still over the cap.
    served.pop_back();
    int status = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (status != 200 && std::chrono::steady_clock::now() < giveUp) {
        Connection next(server.Port());
        status = next.Request("GET", "/").status;
    }
    EXPECT_EQ(status, 200);
}

TEST(HttpConnectionCapTest, TheCapStaysBelowTheDescriptorLimit) {
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    for (const std::size_t asked : {std::size_t{0}, std::size_t{1} << 30}) {
        HttpServer::Options options;
        options.maxConnections = asked;
        options.reservedDescriptors = 100;
        HttpServer server(options, Ok());
        server.Start();
        EXPECT_GT(server.MaxConnections(), 0u) << asked;
        if (limit.rlim_cur != RLIM_INFINITY) {
            EXPECT_LE(server.MaxConnections(), limit.rlim_cur - 100) << asked;
        }
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

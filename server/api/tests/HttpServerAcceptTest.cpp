#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/api/src/HttpServer.h"
#include "server/api/src/Logger.h"
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

constexpr const char* kAcceptFailed = "accept failed";

int AcceptFailures(const std::filesystem::path& log) {
    std::ifstream in(log);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(kAcceptFailed) != std::string::npos) ++count;
    return count;
}

// The highest descriptor the process has open.
int HighestOpenDescriptor() {
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    return highest;
}

// The server runs in a child whose descriptor limit leaves room for a few connections; this
// process keeps its own limit and plays the clients.
TEST(HttpServerAcceptTest, OutOfDescriptorsTheAcceptLoopLogsAndWaitsThenServesAgain) {
    const auto log = std::filesystem::temp_directory_path() / ("lanefall-accept-" + std::to_string(std::random_device{}()) + ".log");
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(toParent[0]);
        ::close(toChild[1]);
        Logger::OpenFile(log);
        HttpServer::Options options;
        options.ioThreads = 1;
        options.workerThreads = 1;
        options.acceptRetryDelay = std::chrono::milliseconds(50);
        HttpServer server(options, [](const HttpRequest&) { return HttpResponse{200, "text/plain", "ok"}; });
        server.Start();
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(HighestOpenDescriptor() + 1);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        // The free numbers below the limit are filled, then two are given back for connections.
        std::vector<int> filler;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) filler.push_back(fd);
        for (int i = 0; i < 2 && !filler.empty(); ++i) {
            ::close(filler.back());
            filler.pop_back();
        }
        const unsigned short port = server.Port();
        (void)!::write(toParent[1], &port, sizeof port);
        char ignored;
        (void)!::read(toChild[0], &ignored, 1);  // until the parent closes its end
        server.Stop();
        ::_exit(0);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    unsigned short port = 0;
    ASSERT_EQ(::read(toParent[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));

    // Two connections fit; the rest wait in the backlog and every accept of them fails.
    std::vector<std::unique_ptr<Connection>> connections;
    for (int i = 0; i < 6; ++i) connections.push_back(std::make_unique<Connection>(port));
    for (const auto& c : connections) ASSERT_TRUE(c->connected());
    // A loop that re-armed at once would have written thousands of lines by the third.
    // The wall-clock bound only stops a broken run from hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (AcceptFailures(log) < 3 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    ASSERT_GE(AcceptFailures(log), 3);
    EXPECT_LT(AcceptFailures(log), 10);

    // Closed connections give their descriptors back; the next try accepts and serves.
    connections.clear();
    Connection fresh(port);
    ASSERT_TRUE(fresh.connected());
    EXPECT_EQ(fresh.Request("GET", "/anything").status, 200);

    ::close(toChild[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(toParent[0]);
    std::filesystem::remove(log);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

// Database outages: a call that fails on the database answers the client's envelope with HTTP 503,
// and a pooled PostgreSQL connection that the server closed meanwhile is reopened before use.
#include <cstdlib>
#include <vector>

#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

HttpReply Post(const TestServer& server, const std::string& api, const nlohmann::ordered_json& data) {
    Connection connection(server.port());
    return connection.Request("POST", "/api", server.Encode({{"api", api}, {"data", data}}));
}

std::string Script() { return std::string("'") + LANEFALL_THROWAWAY_POSTGRES + "'"; }

TEST(DatabaseOutageTest, WithPostgresqlDownCallsAnswer503WithTheEnvelope) {
    if (!TestPostgres::Installed()) GTEST_SKIP() << "PostgreSQL is not installed";
    // With a worker pool GetUserData reads on a connection of the worker's; without, the I/O
    // thread sends it down its pipelined connection.
    for (const int workers : {8, 0}) {
        // A cluster of its own: stopping the shared one would fail every other test.
        const auto state =
            std::filesystem::temp_directory_path() / ("lanefall-outage-" + std::to_string(std::random_device{}()));
        ASSERT_EQ(std::system((Script() + " start '" + state.string() + "' --fast --owner " + std::to_string(::getpid()) +
                               " > /dev/null").c_str()),
                  0);
        std::string url;
        std::getline(std::ifstream(state / "url"), url);
        {
            TestServer server([&url, workers](ServerSettings& s, nlohmann::ordered_json&) {
                s.database = url + "?application_name=outage";
                s.workerThreads = workers;
            });
            const std::string token = server.NewPlayer("outage");
            ASSERT_EQ(server.UserData(token)["status"], true) << workers;
            ASSERT_EQ(std::system((Script() + " stop '" + state.string() + "'").c_str()), 0);
            const HttpReply reply = Post(server, "GetUserData", {{"token", token}});
            EXPECT_EQ(reply.status, 503) << workers;
            EXPECT_EQ(reply.body, R"({"status":false,"data":"server error"})") << workers;
            // Calls that need no database still work.
            EXPECT_EQ(Post(server, "GetGameConfig", nullptr).status, 200) << workers;
            EXPECT_EQ(Connection(server.port()).Request("GET", "/health").status, 503) << workers;
        }
        std::filesystem::remove_all(state);
    }
}

TEST(DatabaseOutageTest, APooledPostgresqlConnectionClosedByTheServerIsReopenedBeforeUse) {
    if (!TestPostgres::Installed()) GTEST_SKIP() << "PostgreSQL is not installed";
    TestServer server(Backend::Postgresql);
    const std::string token = server.NewPlayer("stale");
    // Every pooled connection's server process, as a restart would end them.
    Database& database = server.server().database();
    std::vector<std::unique_ptr<PooledSession>> all;
    std::vector<long long> pids;
    for (std::size_t i = 0; i < database.connections(); ++i) {
        all.push_back(std::make_unique<PooledSession>(database));
        long long pid = 0;
        *all.back() << "SELECT pg_backend_pid()", soci::into(pid);
        pids.push_back(pid);
    }
    all.clear();
    soci::session admin(soci::postgresql, TestPostgres::Shared().url());
    std::string list;
    for (const long long pid : pids) list += (list.empty() ? "" : ",") + std::to_string(pid);
    admin << "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid IN (" + list + ")";
    for (int left = 1; left > 0;)
        admin << "SELECT COUNT(*) FROM pg_stat_activity WHERE pid IN (" + list + ")", soci::into(left);

    const HttpReply reply = Post(server, "GetUserData", {{"token", token}});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body.rfind(R"({"status":true,)", 0), 0u) << reply.body;
    // GetUserData reads on connections of its own; a call that checks its token on a pooled one:
    const HttpReply pooled = Post(server, "VerifyToken", {{"token", token}});
    EXPECT_EQ(pooled.status, 200);
    EXPECT_EQ(pooled.body, R"({"status":true,"data":"valid"})");
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

// GetUserData on PostgreSQL goes out on each I/O thread's pipelined connection: with one I/O thread
// every connection's query shares one pipeline, so each answer must still reach the connection
// that asked, and a stop must still answer a query that is waiting on the database.
#include <thread>

#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;

// The calls on the I/O thread itself, as the server runs by default (TestServer hands them to workers).
TestServer::Adjust OneIoThread() {
    return [](ServerSettings& s, nlohmann::ordered_json&) {
        s.ioThreads = 1;
        s.workerThreads = 0;
    };
}

std::string UserDataRequest(const TestServer& server, const std::string& token) {
    const std::string body = server.Encode({{"api", "GetUserData"}, {"data", {{"token", token}}}});
    return "POST /api HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(PipelinedUserDataTest, EveryConnectionGetsItsOwnAnswerFromTheSharedPipeline) {
    if (!TestPostgres::Installed()) GTEST_SKIP() << "PostgreSQL is not installed";
    TestServer server(Backend::Postgresql, OneIoThread());
    constexpr int kPlayers = 6, kConnectionsEach = 4, kRounds = 5;
    std::vector<std::string> tokens;
    for (int p = 0; p < kPlayers; ++p) tokens.push_back(server.NewPlayer("pipe" + std::to_string(p)));
    const std::string revoked = server.Call("SignIn", {{"email", "pipe0@example.com"}, {"password", "secret-pipe0"}})["data"];
    ASSERT_EQ(server.Call("SignOut", {{"token", revoked}})["status"], true);

    // Connection c asks for player c % kPlayers; the last asks with the revoked token.
    std::vector<std::unique_ptr<Connection>> connections;
    for (int c = 0; c <= kPlayers * kConnectionsEach; ++c) connections.push_back(std::make_unique<Connection>(server.port()));
    for (int round = 0; round < kRounds; ++round) {
        // Every request is out before any answer is read, so they are in flight together.
        for (std::size_t c = 0; c < connections.size(); ++c) {
            const bool last = c + 1 == connections.size();
            ASSERT_TRUE(connections[c]->SendRaw(UserDataRequest(server, last ? revoked : tokens[c % kPlayers])));
        }
        for (std::size_t c = 0; c < connections.size(); ++c) {
            const HttpReply reply = connections[c]->Read();
            ASSERT_EQ(reply.status, 200) << round << "/" << c;
            const json answer = json::parse(reply.body);
            if (c + 1 == connections.size()) {
                EXPECT_EQ(answer["data"], "invalid token") << round;
            } else {
                ASSERT_EQ(answer["status"], true) << reply.body;
                EXPECT_EQ(answer["data"]["Username"], "pipe" + std::to_string(c % kPlayers)) << round << "/" << c;
            }
        }
    }
}

TEST(PipelinedUserDataTest, AStopAnswersACallStillWaitingOnTheDatabase) {
    if (!TestPostgres::Installed()) GTEST_SKIP() << "PostgreSQL is not installed";
    TestServer server(Backend::Postgresql, OneIoThread());
    const std::string token = server.NewPlayer("waiter");
    ASSERT_EQ(server.UserData(token)["status"], true);

    // Another session holds the sessions table, so the query waits on the server.
    soci::session admin(soci::postgresql, server.databaseUrl());
    long long adminPid = 0;
    admin << "SELECT pg_backend_pid()", soci::into(adminPid);
    admin << "BEGIN";
    admin << "LOCK TABLE sessions IN ACCESS EXCLUSIVE MODE";
    Connection client(server.port());
    ASSERT_TRUE(client.SendRaw(UserDataRequest(server, token)));
    for (int blocked = 0; blocked == 0;)
        admin << "SELECT COUNT(*) FROM pg_stat_activity WHERE " + std::to_string(adminPid) + " = ANY(pg_blocking_pids(pid))",
            soci::into(blocked);

    std::thread stopper([&server] { server.server().Stop(); });
    // Stopping has begun once nobody accepts any more.
    while (Connection(server.port()).connected()) std::this_thread::yield();
    admin << "COMMIT";
    const HttpReply reply = client.Read();
    stopper.join();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body.rfind(R"({"status":true,)", 0), 0u) << reply.body;
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

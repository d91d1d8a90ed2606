#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

class HttpRoutesTest : public ::testing::Test {
protected:
    TestServer server{[](ServerSettings& s, nlohmann::ordered_json&) { s.maxRequestBytes = 4096; }};
};

TEST_F(HttpRoutesTest, ConnectivityProbeAnswers204WithoutBody) {
    Connection connection(server.port());
    const HttpReply reply = connection.Request("GET", "/generate_204");
    EXPECT_EQ(reply.status, 204);
    EXPECT_TRUE(reply.body.empty());
}

TEST_F(HttpRoutesTest, HealthAnswersJsonWithTheSchemaVersion) {
    Connection connection(server.port());
    const HttpReply reply = connection.Request("GET", "/health");
    ASSERT_EQ(reply.status, 200);
    const auto body = nlohmann::json::parse(reply.body);
    EXPECT_EQ(body["status"], "ok");
    EXPECT_EQ(body["schemaVersion"], static_cast<int>(Migrations::All().size()));
}

TEST_F(HttpRoutesTest, OtherPathsAndVerbsAreRefusedWithoutServerErrors) {
    struct Case { const char* method; const char* path; int status; };
    for (const Case c : {Case{"GET", "/nothing", 404}, Case{"GET", "/api", 405}, Case{"POST", "/generate_204x", 404},
                         Case{"DELETE", "/health", 405}}) {
        Connection connection(server.port());
        EXPECT_EQ(connection.Request(c.method, c.path, "").status, c.status) << c.method << " " << c.path;
    }
}

TEST_F(HttpRoutesTest, KeepAliveServesSeveralRequestsOnOneConnection) {
    Connection connection(server.port());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(connection.Request("GET", "/generate_204").status, 204);
        const HttpReply reply = connection.Request("POST", "/api", server.Encode({{"api", "GetGameConfig"}, {"data", nullptr}}));
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body.rfind(R"({"status":true,)", 0), 0u) << reply.body.substr(0, 80);
    }
}

TEST_F(HttpRoutesTest, OversizeBodiesAre413AndTheConnectionCloses) {
    // A declared length over the limit is refused before the body is read; so is a real one.
    for (const std::size_t size : {std::size_t{5000}, std::size_t{200000}}) {
        Connection connection(server.port());
        const HttpReply reply = connection.Request("POST", "/api", std::string(size, 'A'));
        EXPECT_EQ(reply.status, 413) << size;
        EXPECT_EQ(reply.body.rfind(R"({"status":false)", 0), 0u);
        EXPECT_TRUE(connection.PeerClosed());
    }
    Connection declared(server.port());
    ASSERT_TRUE(declared.SendRaw("POST /api HTTP/1.1\r\nHost: x\r\nContent-Length: 999999999\r\n\r\nAAAA"));
    EXPECT_EQ(declared.Read().status, 413);
}

TEST_F(HttpRoutesTest, ExpectContinueGetsAnInterimAnswerFirst) {
    Connection connection(server.port());
    const std::string body = server.Encode({{"api", "GetGameConfig"}, {"data", nullptr}});
    ASSERT_TRUE(connection.SendRaw("POST /api HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: " +
                                   std::to_string(body.size()) + "\r\n\r\n"));
    EXPECT_EQ(connection.Read().status, 100);
    ASSERT_TRUE(connection.SendRaw(body));
    EXPECT_EQ(connection.Read().status, 200);
}

TEST_F(HttpRoutesTest, GarbageInsteadOfHttpIs400) {
    Connection connection(server.port());
    ASSERT_TRUE(connection.SendRaw("\x01\x02 hello there\r\n\r\n"));
    EXPECT_EQ(connection.Read().status, 400);
}

TEST(HttpRoutesSettingsTest, TheEndpointPathIsASetting) {
    TestServer server([](ServerSettings& s, nlohmann::ordered_json&) { s.endpointPath = "/v2/call"; });
    EXPECT_EQ(server.Call("GetGameConfig", nullptr)["status"], true);
    Connection connection(server.port());
    EXPECT_EQ(connection.Request("POST", "/api", server.Encode({{"api", "GetGameConfig"}, {"data", nullptr}})).status, 404);
}

TEST(HttpRoutesStopTest, StopLetsTheServerGoAndRefusesNewConnections) {
    auto server = std::make_unique<TestServer>();
    const unsigned short port = server->port();
    Connection idle(port);
    ASSERT_EQ(idle.Request("GET", "/generate_204").status, 204);
    server->server().Stop();
    // The idle keep-alive connection is closed by the stop, and nobody listens any more.
    EXPECT_TRUE(idle.PeerClosed());
    EXPECT_FALSE(Connection(port).connected());
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

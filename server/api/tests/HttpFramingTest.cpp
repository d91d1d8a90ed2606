// Message framing read strictly (RFC 9112): every header whose body length two parties could read
// differently is refused and its connection closed, so nothing in it runs as a request of its own.
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

class HttpFramingTest : public ::testing::Test {
protected:
    TestServer server;
};

std::string Chunked(const std::string& body) {
    char size[16];
    std::snprintf(size, sizeof size, "%zx", body.size());
    return std::string(size) + "\r\n" + body + "\r\n0\r\n\r\n";
}

TEST_F(HttpFramingTest, AmbiguousFramingIsRefusedAndTheConnectionCloses) {
    const std::string call = server.Encode({{"api", "GetGameConfig"}, {"data", nullptr}});
    // What a smuggler hides after the body a lax server reads.
    const std::string smuggled = "0\r\n\r\nGET /generate_204 HTTP/1.1\r\nHost: x\r\n\r\n";
    struct Case { const char* name; std::string request; int status; };
    const Case cases[] = {
        {"chunked body", "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" + Chunked(call), 200},
        {"chunked in capitals", "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: Chunked\r\n\r\n" + Chunked(call), 200},
        {"HTTP/1.0 without Host", "GET /generate_204 HTTP/1.0\r\n\r\n", 204},
        {"chunked, identity", "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked, identity\r\n\r\n" + smuggled, 400},
        {"chunked then identity on two lines",
         "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\n\r\n" + smuggled, 400},
        {"unknown coding with Content-Length",
         "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: foo\r\nContent-Length: " + std::to_string(call.size()) +
             "\r\n\r\n" + call, 400},
        {"unknown coding alone", "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: foo\r\n\r\n" + smuggled, 400},
        {"chunked with Content-Length",
         "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n" + Chunked(call), 400},
        {"chunked twice", "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked, chunked\r\n\r\n" + Chunked(call), 400},
        {"gzip, chunked", "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" + Chunked(call), 501},
        {"HTTP/1.0 with chunked", "POST /api HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n" + Chunked(call), 400},
        {"HTTP/1.1 without Host", "GET /generate_204 HTTP/1.1\r\n\r\n", 400},
        {"two Host fields", "GET /generate_204 HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        Connection connection(server.port());
        ASSERT_TRUE(connection.SendRaw(c.request)) << c.name;
        const HttpReply reply = connection.Read();
        EXPECT_EQ(reply.status, c.status) << c.name;
        if (c.status >= 400) {
            EXPECT_EQ(reply.body.rfind(R"({"status":false,)", 0), 0u) << c.name << ": " << reply.body;
            // Closed without a second answer: the smuggled request never ran.
            EXPECT_TRUE(connection.PeerClosed()) << c.name;
        } else if (c.status == 200) {
            EXPECT_EQ(reply.body.rfind(R"({"status":true,)", 0), 0u) << c.name;
        }
    }
}

TEST_F(HttpFramingTest, AWrongMethodIs405WithTheAllowedOnes) {
    struct Case { const char* method; const char* path; const char* allow; };
    for (const Case c : {Case{"GET", "/api", "POST"}, Case{"PUT", "/api", "POST"}, Case{"POST", "/health", "GET"},
                         Case{"POST", "/generate_204", "GET, HEAD"}}) {
        Connection connection(server.port());
        const HttpReply reply = connection.Request(c.method, c.path, "");
        EXPECT_EQ(reply.status, 405) << c.method << " " << c.path;
        EXPECT_NE(reply.headers.find(std::string("Allow: ") + c.allow + "\r\n"), std::string::npos)
            << c.method << " " << c.path << "\n" << reply.headers;
    }
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

/*
 * Drives NetworkMethod directly against a local HTTP server, with no service in between, and
 * compares its two transports. The tests build methods through the fixture, send them and poll the
 * shared CurlMulti until they report done, since transfers move on only through Perform. The
 * multi's Count shows what is in flight at a given moment, which is how the tests tell a queued,
 * refused, aborted or merely released transfer apart.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "plugins/http/CurlMulti.h"
#include "plugins/http/NetworkMethod.h"
#include "plugins/http/tests/support/HttpEchoServer.h"

namespace Quillmoor::Plugins::Networking::test {
namespace {

using Type = NetworkEnumerators::RequestType;
using Transport = NetworkEnumerators::NetworkMethod;

class NetworkMethodTest : public ::testing::Test {
protected:
    std::unique_ptr<NetworkMethod> Make(Transport transport, Type type, const std::string& path,
                                        const std::string& data, bool checkCertificates = false) {
        return std::make_unique<NetworkMethod>(server.Url(path), data, checkCertificates, type, transport, multi,
                                               settings);
    }
    // Ten seconds is a ceiling against a hang. The state is read again after the loop, so a
    // transfer that ends in the last Perform still counts.
    bool AwaitDone(const NetworkMethod& method) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!method.isDone() && std::chrono::steady_clock::now() < deadline) {
            multi->Perform();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return method.isDone();
    }

    // Declared before the multi and so destroyed after it, which also keeps libcurl's global state
    // up for the multi's whole life.
    HttpEchoServer server;
    std::shared_ptr<CurlMulti> multi = std::make_shared<CurlMulti>();
    NetworkSettings settings{"org.example.lanefall", "AB:CD", 5000, 10000};
};

TEST_F(NetworkMethodTest, WebRequestIsBuiltAtOnceButStartsOnlyWhenSent) {
    auto method = Make(Transport::WEB_REQUEST, Type::CREATE, "/echo", "{}");
    for (int frame = 0; frame < 20; ++frame) multi->Perform();
    EXPECT_FALSE(method->isDone());
    EXPECT_EQ(multi->Count(), 0u);

    method->Send();
    // A second Send must not queue a second transfer, hence the count of one below.
    method->Send();
    EXPECT_EQ(multi->Count(), 1u);
    ASSERT_TRUE(AwaitDone(*method));
    EXPECT_EQ(method->responseCode(), 200);
    EXPECT_EQ(nlohmann::json::parse(method->text())["method"], "CREATE");

    method->Dispose();
    // Dispose takes the done state and the text with it, so results have to be read before it.
    EXPECT_FALSE(method->isDone());
    EXPECT_EQ(method->text(), "");
}

TEST_F(NetworkMethodTest, LegacyTransportSendsPostsWithHeadersAndTheRestAsPlainGets) {
    struct Case {
        Type type;
        const char* data;
        bool checkCertificates;
        const char* verb;
        bool json;
        bool applicationHeaders;
    };
    // Only a POST with a body goes out as POST; without one it becomes a GET, and so does DELETE.
    // The application headers also need the certificate flag: the first two rows differ only in
    // that flag, and only the first expects the headers.
    const Case cases[] = {{Type::POST, "{\"a\":1}", true, "POST", true, true},
                          {Type::POST, "{\"a\":1}", false, "POST", true, false},
                          {Type::POST, "", true, "GET", false, false},
                          {Type::GET, "{\"a\":1}", true, "GET", false, false},
                          {Type::DELETE, "", false, "GET", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NetworkEnumerators::VerbOf(c.type)) + " \"" + c.data + "\"");
        auto method = Make(Transport::WWW, c.type, "/echo", c.data, c.checkCertificates);
        method->Send();
        ASSERT_TRUE(AwaitDone(*method));
        EXPECT_EQ(method->error(), "");
        // This transport exposes no status, so the code stays 0 although the server has answered.
        EXPECT_EQ(method->responseCode(), 0);
        auto echo = nlohmann::json::parse(method->text());
        EXPECT_EQ(echo["method"], c.verb);
        EXPECT_EQ(echo["body"], c.verb == std::string("POST") ? c.data : "");
        EXPECT_EQ(echo["headers"].contains("content-type"), c.json);
        EXPECT_EQ(echo["headers"].value("x-android-package", ""), c.applicationHeaders ? "org.example.lanefall" : "");
        EXPECT_EQ(echo["headers"].value("x-android-cert", ""), c.applicationHeaders ? "AB:CD" : "");
    }
}

TEST_F(NetworkMethodTest, LegacyTransportRefusesOtherVerbsAtOnce) {
    for (Type type : {Type::CREATE, Type::PATCH, Type::PUT}) {
        auto method = Make(Transport::WWW, type, "/echo", "{}");
        EXPECT_FALSE(method->isDone());
        // The refusal happens inside Send, without any poll: the error names the verb and nothing
        // reaches the multi.
        method->Send();
        EXPECT_TRUE(method->isDone());
        EXPECT_NE(method->error().find(NetworkEnumerators::VerbOf(type)), std::string::npos) << method->error();
        EXPECT_EQ(multi->Count(), 0u);
    }
}

TEST_F(NetworkMethodTest, ErrorTextOfAStatusDependsOnTheTransport) {
    auto web = Make(Transport::WEB_REQUEST, Type::GET, "/status/404", "");
    auto www = Make(Transport::WWW, Type::GET, "/status/404", "");
    web->Send();
    www->Send();
    ASSERT_TRUE(AwaitDone(*web));
    ASSERT_TRUE(AwaitDone(*www));

    // One and the same answer gives two error forms. The web request puts the protocol in front
    // and exposes the code; the legacy one has code and phrase only and leaves responseCode at 0.
    EXPECT_EQ(web->error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(web->responseCode(), 404);
    EXPECT_EQ(www->error(), "404 Not Found");
    EXPECT_EQ(www->responseCode(), 0);
    EXPECT_EQ(www->text(), "status 404");
}

TEST_F(NetworkMethodTest, CancelAbortsAWebRequestButOnlyReleasesALegacyOne) {
    auto web = Make(Transport::WEB_REQUEST, Type::GET, "/slow?ms=300", "");
    auto www = Make(Transport::WWW, Type::GET, "/slow?ms=300", "");
    web->Send();
    www->Send();
    ASSERT_EQ(multi->Count(), 2u);

    web->Cancel();
    EXPECT_EQ(multi->Count(), 1u);
    www->Cancel();
    // The released legacy transfer still runs to its end, then the multi frees it.
    EXPECT_EQ(multi->Count(), 1u);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (multi->Count() > 0 && std::chrono::steady_clock::now() < deadline) {
        multi->Perform();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(multi->Count(), 0u);
    EXPECT_FALSE(web->isDone());
    // Its transfer has run to the end by now, yet a cancelled method does not turn done.
    EXPECT_FALSE(www->isDone());
}

}  // namespace
}  // namespace Quillmoor::Plugins::Networking::test

/*
 * Runs the whole service against a local HTTP server, from SendRequest through Update to the event
 * handler. The fixture's handler collects responses in a list, which the tests compare with the
 * ids that SendRequest returned. Transfers move on only when the service is polled, so waiting
 * means calling Update repeatedly. Paths under /hold stay unanswered until /release is fetched
 * with the same key, and /waiting tells how many are held, which lets a test choose the moment at
 * which answers become available.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "plugins/http/NetworkingService.h"
#include "plugins/http/tests/support/HttpEchoServer.h"

namespace Quillmoor::Plugins::Networking::test {
namespace {

using Type = NetworkEnumerators::RequestType;
using ResponsePtr = NetworkingService::ResponsePtr;

class NetworkingServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dispose drops this subscription as well; after it nothing more reaches the list.
        service.NetworkResponseEvent.Add([this](ResponsePtr response) { delivered.push_back(response); });
    }
    // Aborts whatever a test left pending, for instance when an ASSERT returned early, while
    // server and service still exist.
    void TearDown() override { service.CancelAllRequests(); }

    std::int64_t Send(const std::string& path, Type type = Type::GET, const std::string& body = "") {
        return service.SendRequest(server.Url(path), body, type, {}, false);
    }
    // Waits for at least this many, so a test that must rule out extra deliveries has to compare
    // the ids or the size itself.
    bool AwaitDelivered(std::size_t count) {
        return PollUntil(service, [&] { return delivered.size() >= count; });
    }
    // Polls until the server holds `count` requests under `key`.
    bool AwaitHeld(const std::string& key, int count) {
        // The count comes as text over the blocking side channel, while PollUntil keeps calling
        // Update so that the requests get out to the server.
        return PollUntil(service, [&] { return std::stoi(server.Get("/waiting/" + key)) >= count; });
    }
    // Answers may arrive in different polls, so a response is looked up by id and not by position;
    // null when it was not delivered.
    ResponsePtr DeliveredWithId(std::int64_t id) const {
        for (const auto& response : delivered)
            if (response->RequestId == id) return response;
        return nullptr;
    }
    std::vector<std::int64_t> DeliveredIds() const {
        std::vector<std::int64_t> ids;
        for (const auto& response : delivered) ids.push_back(response->RequestId);
        return ids;
    }

    // Comes before the service so that libcurl is set up before the service creates its CurlMulti
    // and the server goes away last.
    HttpEchoServer server;
    NetworkingService service;
    std::vector<ResponsePtr> delivered;
};

TEST_F(NetworkingServiceTest, EveryVerbReachesTheServerWithItsBodyAndContentType) {
    struct Sent {
        std::int64_t id;
        const char* verb;
        std::string body;
    };
    const std::pair<Type, const char*> verbs[] = {{Type::GET, "GET"},       {Type::POST, "POST"},
                                                  {Type::DELETE, "DELETE"}, {Type::CREATE, "CREATE"},
                                                  {Type::PATCH, "PATCH"},   {Type::PUT, "PUT"}};
    // Six verbs, each with and without a body, make twelve requests in flight together.
    std::vector<Sent> sent;
    for (auto [type, verb] : verbs)
        for (std::string body : {std::string(R"({"name":"Zoë","level":3})"), std::string()})
            sent.push_back({Send("/echo", type, body), verb, body});

    ASSERT_TRUE(AwaitDelivered(sent.size()));
    for (const auto& s : sent) {
        SCOPED_TRACE(std::string(s.verb) + (s.body.empty() ? " without a body" : " with a body"));
        auto response = DeliveredWithId(s.id);
        ASSERT_NE(response, nullptr);
        EXPECT_FALSE(response->HasError()) << response->GetFullLog();
        auto echo = nlohmann::json::parse(response->Response);
        EXPECT_EQ(echo["method"], s.verb);
        EXPECT_EQ(echo["body"], s.body);
        // Expected on all twelve, even on a GET without a body.
        EXPECT_EQ(echo["headers"].value("content-type", ""), "application/json");
        EXPECT_FALSE(echo["headers"].contains("expect"));
        if (s.body.empty()) {
            // No upload at all, not even one of zero bytes.
            EXPECT_FALSE(echo["headers"].contains("content-length"));
            EXPECT_FALSE(echo["headers"].contains("transfer-encoding"));
        } else {
            // The header must count bytes: the sample body has 24 characters but takes 25 bytes in
            // UTF-8, because ë needs two.
            EXPECT_EQ(echo["headers"].value("content-length", ""), std::to_string(s.body.size()));
        }
    }
}

TEST_F(NetworkingServiceTest, StatusCodesFoldIntoHasErrorAndTheErrorText) {
    struct Case {
        long code;
        bool hasError;
        const char* error;
        const char* body;
    };
    // HasError and the error text part ways between 200 and 400: 201, 204 and 302 count as errors
    // while Error stays empty. Text appears from 400 up. A 204 carries no body by definition,
    // hence the empty one.
    const Case cases[] = {{200, false, "", "status 200"},
                          {201, true, "", "status 201"},
                          {204, true, "", ""},
                          {302, true, "", "status 302"},
                          {400, true, "HTTP/1.1 400 Bad Request", "status 400"},
                          {404, true, "HTTP/1.1 404 Not Found", "status 404"},
                          {500, true, "HTTP/1.1 500 Internal Server Error", "status 500"},
                          {503, true, "HTTP/1.1 503 Service Unavailable", "status 503"}};
    // Filled in table order, so ids[i] belongs to cases[i] whatever order the answers come in.
    std::vector<std::int64_t> ids;
    for (const auto& c : cases) ids.push_back(Send("/status/" + std::to_string(c.code)));

    ASSERT_TRUE(AwaitDelivered(ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(cases[i].code);
        auto response = DeliveredWithId(ids[i]);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->ResponseCode, cases[i].code);
        EXPECT_EQ(response->HasError(), cases[i].hasError);
        EXPECT_EQ(response->Error, cases[i].error);
        EXPECT_EQ(response->Response, cases[i].body);
    }
}

TEST_F(NetworkingServiceTest, RefusedConnectionReportsCurlsMessageAndNoStatus) {
    // A bound socket that never listens refuses connections, and its port cannot be taken meanwhile.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname then reads it back for the
    // URL.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    service.SendRequest(url, "{}", Type::POST, {}, false);
    bool done = AwaitDelivered(1);
    // The port has to stay taken until the attempt is over. The result is asserted only
    // afterwards, so the descriptor is closed even when the wait fails.
    close(fd);

    ASSERT_TRUE(done);
    EXPECT_TRUE(delivered[0]->HasError());
    EXPECT_EQ(delivered[0]->ResponseCode, 0);
    EXPECT_NE(delivered[0]->Error.find("connect"), std::string::npos) << delivered[0]->Error;
    // Nothing was received, so the log ends with the line break.
    EXPECT_EQ(delivered[0]->GetFullLog(), delivered[0]->Error + "\n");
}

TEST_F(NetworkingServiceTest, TotalTimeoutEndsAStalledRequest) {
    NetworkSettings settings;
    settings.timeoutMs = 200;
    // Has to come before the send, as a request gets its settings when it is built. With 200 ms
    // allowed and an answer due after 5000, only the time-out can end it within the wait.
    service.SetSettings(settings);
    Send("/slow?ms=5000");

    ASSERT_TRUE(AwaitDelivered(1));
    EXPECT_EQ(delivered[0]->ResponseCode, 0);
    EXPECT_NE(delivered[0]->Error.find("timed out"), std::string::npos) << delivered[0]->Error;
}

TEST_F(NetworkingServiceTest, CancelledRequestIsNeverDelivered) {
    auto cancelled = Send("/hold/c");
    auto kept = Send("/hold/c");
    // Makes sure the cancel below hits a request that has reached the server, not one still
    // waiting to go out.
    ASSERT_TRUE(AwaitHeld("c", 2));

    EXPECT_TRUE(service.CancelRequest(cancelled));
    // The first call took the request off the pending list, so the second finds nothing.
    EXPECT_FALSE(service.CancelRequest(cancelled));
    EXPECT_EQ(service.PendingCount(), 1u);
    server.Get("/release/c");
    ASSERT_TRUE(AwaitDelivered(1));
    // Further polls would bring the cancelled answer if the transfer had gone on.
    for (int frame = 0; frame < 20; ++frame) service.Update();

    EXPECT_EQ(DeliveredIds(), std::vector<std::int64_t>{kept});
    // A delivered request is no longer pending and cannot be cancelled; 99 was never given out.
    EXPECT_FALSE(service.CancelRequest(kept));
    EXPECT_FALSE(service.CancelRequest(99));
}

TEST_F(NetworkingServiceTest, CancelAllRequestsCountsAndSilencesThemAll) {
    EXPECT_EQ(service.CancelAllRequests(), 0);
    for (int i = 0; i < 3; ++i) Send("/hold/all");
    ASSERT_TRUE(AwaitHeld("all", 3));

    EXPECT_EQ(service.CancelAllRequests(), 3);
    EXPECT_EQ(service.PendingCount(), 0u);
    server.Get("/release/all");
    // Shows that polling still delivers, so the absence of the three other ids means they were
    // silenced and not that nothing arrived.
    auto sentinel = Send("/echo");
    ASSERT_TRUE(AwaitDelivered(1));
    for (int frame = 0; frame < 20; ++frame) service.Update();
    EXPECT_EQ(DeliveredIds(), std::vector<std::int64_t>{sentinel});
}

TEST_F(NetworkingServiceTest, RequestsFinishedTogetherAreDeliveredInSendOrderInOnePoll) {
    for (int i = 0; i < 4; ++i) Send("/hold/order");
    ASSERT_TRUE(AwaitHeld("order", 4));
    ASSERT_TRUE(delivered.empty());

    // The release returns once every held answer is written, so all four are waiting in the sockets.
    server.Get("/release/order");
    // One call has to do for all four: Perform completes the transfers, then the loop walks the
    // pending list, which is in send order.
    service.Update();

    EXPECT_EQ(DeliveredIds(), (std::vector<std::int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(service.PendingCount(), 0u);
}

TEST_F(NetworkingServiceTest, HandlersMaySendAndCancelWhileResponsesAreDelivered) {
    // Request 0 stays unanswered ahead of the three that finish together, so the handler removes
    // requests on both sides of the one being delivered.
    auto unanswered = Send("/hold/never");
    for (int i = 0; i < 3; ++i) Send("/hold/nested");
    std::int64_t sentFromHandler = -1;
    // While request 1 is being delivered, the pending list goes from 0, 1, 2, 3 to 1, 2, 4. Update
    // must find request 1 again at index 0; erasing at its old index 1 would drop request 2
    // undelivered.
    service.NetworkResponseEvent.Add([&](ResponsePtr response) {
        // Without this check the other responses would run the cancels again, and those would
        // fail.
        if (response->RequestId != 1) return;
        EXPECT_TRUE(service.CancelRequest(unanswered));
        EXPECT_TRUE(service.CancelRequest(3));
        sentFromHandler = Send("/echo");
    });
    ASSERT_TRUE(AwaitHeld("nested", 3));
    server.Get("/release/nested");

    ASSERT_TRUE(AwaitDelivered(3));
    for (int frame = 0; frame < 20; ++frame) service.Update();
    EXPECT_EQ(sentFromHandler, 4);
    // The answer to 3 was already waiting when it was cancelled and still must not be delivered; 4
    // was sent during a delivery and arrives like any other.
    EXPECT_EQ(DeliveredIds(), (std::vector<std::int64_t>{1, 2, 4}));
    EXPECT_EQ(service.PendingCount(), 0u);
}

TEST_F(NetworkingServiceTest, ParametersComeBackUntouched) {
    auto token = std::make_shared<int>(7);
    service.SendRequest(server.Url("/echo"), "", Type::GET, {std::any(42), std::any(std::string("profile")), std::any(token)},
                        false);

    ASSERT_TRUE(AwaitDelivered(1));
    const auto& parameters = delivered[0]->Parameters;
    ASSERT_EQ(parameters.size(), 3u);
    // any_cast throws unless the stored type matches exactly, so these lines check the types as
    // well as the values.
    EXPECT_EQ(std::any_cast<int>(parameters[0]), 42);
    EXPECT_EQ(std::any_cast<std::string>(parameters[1]), "profile");
    // Shared pointers compare by address, so this shows the same object coming back, not another
    // one holding 7.
    EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(parameters[2]), token);
    EXPECT_EQ(delivered[0]->RequestType, Type::GET);
}

TEST_F(NetworkingServiceTest, IdsCountFromZeroAndDisposeStartsAgain) {
    EXPECT_EQ(Send("/echo"), 0);
    EXPECT_EQ(Send("/echo"), 1);
    EXPECT_TRUE(service.CancelRequest(1));
    // The id of the cancelled request is not given out again.
    EXPECT_EQ(Send("/echo"), 2);
    ASSERT_TRUE(AwaitDelivered(2));
    EXPECT_EQ(service.Responses().size(), 2u);

    auto inFlight = Send("/hold/dispose", Type::POST, "{}");
    service.Dispose();
    EXPECT_EQ(service.PendingCount(), 0u);
    EXPECT_TRUE(service.Responses().empty());
    EXPECT_TRUE(service.NetworkResponseEvent.Empty());
    EXPECT_EQ(inFlight, 3);
    // Dispose does not abort: the forgotten request still reaches the server.
    EXPECT_TRUE(AwaitHeld("dispose", 1));
    server.Get("/release/dispose");

    // The counter starts over. The fixture's handler went with Dispose, so the end of this request
    // shows in PendingCount and in the history, while the delivered list stays at two.
    EXPECT_EQ(Send("/echo"), 0);
    EXPECT_TRUE(PollUntil(service, [&] { return service.PendingCount() == 0; }));
    EXPECT_EQ(delivered.size(), 2u);
    EXPECT_EQ(service.Responses().size(), 1u);
}

TEST_F(NetworkingServiceTest, TheHistoryKeepsTheLastResponsesAndReleasesWhatTheirCallbacksHeld) {
    // What a match screen's callback captures: its owner must not outlive the answers.
    auto match = std::make_shared<int>(1);
    std::weak_ptr<int> watched = match;
    // Eight more than the history holds, 40 with the limit at 32, so the oldest eight must be
    // pushed out.
    const std::size_t count = NetworkingService::kResponseHistory + 8;
    for (std::size_t i = 0; i < count; ++i) {
        std::function<void()> callback = [match] { (void)*match; };
        service.SendRequest(server.Url("/echo"), "", Type::GET, {std::any(std::move(callback))}, false);
    }
    // From here on only the callbacks keep the object alive.
    match.reset();
    ASSERT_TRUE(AwaitDelivered(count));
    EXPECT_FALSE(watched.expired());  // the test's own copies of the responses still hold it
    // Copied before the list is cleared, as it is the record of delivery order that the history is
    // compared with.
    const std::vector<std::int64_t> order = DeliveredIds();
    delivered.clear();
    // With the test's copies gone, this proves that neither the history nor a request kept by the
    // service still holds a callback.
    EXPECT_TRUE(watched.expired());
    ASSERT_EQ(service.Responses().size(), NetworkingService::kResponseHistory);
    // The last delivered are kept, in delivery order, with their bodies.
    std::vector<std::int64_t> kept;
    for (const auto& response : service.Responses()) kept.push_back(response->RequestId);
    // The last 32 of the 40 ids in order of delivery, which need not be the order of sending.
    EXPECT_EQ(kept, std::vector<std::int64_t>(order.end() - NetworkingService::kResponseHistory, order.end()));
    for (const auto& response : service.Responses()) {
        EXPECT_TRUE(response->Parameters.empty());
        EXPECT_FALSE(response->Response.empty());
    }
}

TEST_F(NetworkingServiceTest, EachResponseIsDeliveredOnceAndIdlePollsDoNothing) {
    for (int frame = 0; frame < 1000; ++frame) service.Update();
    EXPECT_TRUE(delivered.empty());

    Send("/echo");
    ASSERT_TRUE(AwaitDelivered(1));
    // A request left on the pending list after its delivery would be delivered again here.
    for (int frame = 0; frame < 100; ++frame) service.Update();
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_EQ(service.PendingCount(), 0u);
}

TEST_F(NetworkingServiceTest, LargeBodyTravelsWholeBothWays) {
    std::string body = "\"";
    while (body.size() < 3 * 1024 * 1024) body += "Лейн-фолл ";
    // Each round of the loop adds 18 bytes: eight Cyrillic letters of two bytes, a hyphen and a
    // space. It stops at 3145735, just past 3 MiB, and this quote makes 3145736.
    body += "\"";
    Send("/echo", Type::PUT, body);

    ASSERT_TRUE(AwaitDelivered(1));
    ASSERT_FALSE(delivered[0]->HasError()) << delivered[0]->Error;
    auto echo = nlohmann::json::parse(delivered[0]->Response);
    EXPECT_EQ(echo["bodyLength"], body.size());
    EXPECT_EQ(echo["body"], body);
    // By default libcurl announces an upload of this size with Expect: 100-continue and waits for
    // a go-ahead, so the header would show here if the transport let it through.
    EXPECT_FALSE(echo["headers"].contains("expect"));
}

}  // namespace
}  // namespace Quillmoor::Plugins::Networking::test

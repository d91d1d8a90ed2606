// Per-user limits on what a client can make the server store: messages, analytics events and
// their size.
#include "server/api/src/RateLimiter.h"
#include "server/api/tests/TestServer.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

using nlohmann::json;

class UsageLimitApiTest : public BackendTest {
protected:
    static void Limits(ServerSettings& s, nlohmann::ordered_json&) {
        s.usageLimits.messagesPerUser = {3, 60};
        s.usageLimits.eventsPerUser = {4, 60};
        s.usageLimits.eventsPerUserPerDay = {6, 86400};
        s.usageLimits.eventMaxBytes = 32;
    }
    UsageLimitApiTest() : server(GetParam(), Limits), ann(server.NewPlayer("ann")), bob(server.NewPlayer("bob")) {
        // Whole windows, so that the moves below cross exactly one boundary.
        server.now += 86400 - server.now % 86400;
    }

    json Send(const std::string& token, const std::string& text) {
        return server.Call("SendMessage", {{"token", token}, {"message", text}, {"targetType", "Global"}, {"target", ""}});
    }
    json Event(const std::string& token, const std::string& data = "{}") {
        return server.Call("RegisterEvent", {{"token", token}, {"type", "Menu"}, {"actionType", "FindMatch"},
                                             {"additionalData", data}});
    }

    TestServer server;
    std::string ann, bob;
};

TEST_P(UsageLimitApiTest, MessagesAreLimitedPerUserAndWindow) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Send(ann, "hi " + std::to_string(i))["status"], true) << i;
    EXPECT_EQ(Send(ann, "flood")["data"], "too many messages, wait a moment");
    EXPECT_EQ(Send(bob, "my turn")["status"], true);
    server.now += 60;
    EXPECT_EQ(Send(ann, "later")["status"], true);
    EXPECT_EQ(server.Call("GetMessages", {{"token", bob}})["data"]["Global"].size(), 5u);
}

TEST_P(UsageLimitApiTest, EventsAreLimitedPerMinuteAndPerDayAndInSize) {
    EXPECT_EQ(Event(ann, R"({"padding":")" + std::string(20, 'x') + R"("})")["data"], "additionalData is too long");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Event(ann)["status"], true) << i;
    EXPECT_EQ(Event(ann)["data"], "too many events, try again later");
    EXPECT_EQ(Event(bob)["status"], true);
    server.now += 60;
    // Six a day: two more in the next minute, then not until the next day.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Event(ann)["status"], true) << i;
    EXPECT_EQ(Event(ann)["data"], "too many events, try again later");
    server.now += 86400;
    EXPECT_EQ(Event(ann)["status"], true);
    soci::session sql(server.server().database().pool());
    int stored = 0;
    sql << "SELECT COUNT(*) FROM events", soci::into(stored);
    EXPECT_EQ(stored, 8);
}

// Every limited scope leaves a row; the rows of ended windows are deleted, the others keep counting.
TEST_P(UsageLimitApiTest, EndedWindowsAreDeletedAndCurrentOnesKeepCounting) {
    const RateLimiter limiter([this] { return server.now.load(); });
    const ServerSettings::RateLimit perMinute{2, 60}, perDay{2, 86400};
    soci::session sql(server.server().database().pool());
    auto rows = [&] {
        int count = 0;
        sql << "SELECT COUNT(*) FROM rate_limits WHERE scope LIKE 'probe:%'", soci::into(count);
        return count;
    };
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(limiter.Take(sql, "probe:minute-" + std::to_string(i), perMinute));
    EXPECT_TRUE(limiter.Take(sql, "probe:day", perDay));
    EXPECT_TRUE(limiter.Take(sql, "probe:day", perDay));
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(limiter.Prune(sql), 0);

    server.now += 60;
    EXPECT_EQ(limiter.Prune(sql), 5);
    EXPECT_EQ(rows(), 1);
    // The day's window survived with its count.
    EXPECT_FALSE(limiter.Take(sql, "probe:day", perDay));

    // Pruning also happens on its own as uses go by.
    server.now += 86400;
    for (unsigned i = 0; i < RateLimiter::kPruneEvery; ++i) limiter.Take(sql, "probe:again", perMinute);
    EXPECT_EQ(rows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Db, UsageLimitApiTest, BackendValues(), BackendName);

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

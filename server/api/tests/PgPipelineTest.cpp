// The pipelined PostgreSQL connection: many queries in flight on one connection, each answer to
// the query that asked, a failing query failing alone, and a connection the server ends (as a
// restart does) failing only the queries in flight on it before the next query opens a new one.
#include <gtest/gtest.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "server/api/src/PgPipeline.h"
#include "server/api/tests/TestPostgres.h"

namespace Quillmoor::Lanefall::Api::Testing {
namespace {

struct Answer {
    bool answered = false;
    // -1: the connection failed before an answer; -2: the server answered with an error.
    long long value = -1;
    std::string failure;
};

class PgPipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestPostgres::Installed()) GTEST_SKIP() << "PostgreSQL is not installed";
        pipeline = std::make_unique<PgPipeline>(
            loop, TestPostgres::Shared().url(),
            std::vector<PgPipeline::Statement>{{"echo", "SELECT $1::bigint", 1},
                                               {"divide", "SELECT 100 / $1::bigint", 1},
                                               {"pid", "SELECT pg_backend_pid()", 0},
                                               {"lock", "SELECT pg_advisory_lock($1::bigint)::text, 0", 1}});
    }

    // Its answer lands in `answer` when it comes.
    void Send(const std::string& name, std::vector<std::string> parameters, Answer& answer) {
        pipeline->Send(name, parameters, [&answer](const PGresult* result, const std::string& failure) {
            answer.answered = true;
            answer.failure = failure;
            if (result && PQresultStatus(result) == PGRES_TUPLES_OK)
                answer.value = std::atoll(PQgetvalue(result, 0, PQnfields(result) - 1));
            else if (result)
                answer.value = -2;
        });
    }
    // Runs the loop until the answer is in (the long bound only stops a broken test from hanging).
    void Await(const Answer& answer) {
        for (int waits = 0; !answer.answered; ++waits) {
            ASSERT_LT(waits, 60) << "no answer came";
            loop.run_one_for(std::chrono::seconds(1));
        }
    }
    long long BackendPid() {
        Answer pid;
        Send("pid", {}, pid);
        Await(pid);
        return pid.value;
    }
    static void Terminate(soci::session& admin, long long pid) {
        admin << "SELECT pg_terminate_backend(" + std::to_string(pid) + ")";
        for (int left = 1; left > 0;)
            admin << "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = " + std::to_string(pid), soci::into(left);
    }

    boost::asio::io_context loop;
    // As on the server's I/O threads, the loop never stops for want of work.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> busy{loop.get_executor()};
    std::unique_ptr<PgPipeline> pipeline;
};

TEST_F(PgPipelineTest, ManyQueriesInFlightAreAnsweredEachItsOwnAndAFailingOneFailsAlone) {
    constexpr int kQueries = 400, kBroken = 150;
    std::vector<Answer> answers(kQueries);
    std::vector<int> order;
    for (int i = 0; i < kQueries; ++i)
        pipeline->Send(i == kBroken ? "divide" : "echo", {i == kBroken ? "0" : std::to_string(i)},
                       [&, i](const PGresult* result, const std::string& failure) {
                           order.push_back(i);
                           answers[i].answered = true;
                           answers[i].failure = failure;
                           if (result && PQresultStatus(result) == PGRES_TUPLES_OK)
                               answers[i].value = std::atoll(PQgetvalue(result, 0, 0));
                           else if (result)
                               answers[i].value = -2;
                       });
    // All of them went out before the first answer was read.
    EXPECT_GE(pipeline->inFlight(), static_cast<std::size_t>(kQueries));
    for (const Answer& answer : answers) Await(answer);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kQueries));
    // Up to the failing query the answers come in the order the queries went; the ones the server
    // skipped after it were sent again and answered later.
    for (int i = 0; i <= kBroken; ++i) EXPECT_EQ(order[i], i);
    for (int i = 0; i < kQueries; ++i) {
        EXPECT_EQ(answers[i].value, i == kBroken ? -2 : i) << i;
        EXPECT_EQ(answers[i].failure, "") << i;
    }
    EXPECT_EQ(pipeline->connectionsOpened(), 1);
    EXPECT_EQ(pipeline->inFlight(), 0u);
}

TEST_F(PgPipelineTest, AConnectionTheServerEndsFailsOnlyItsQueriesInFlightAndIsReplaced) {
    soci::session admin(soci::postgresql, TestPostgres::Shared().url());
    const long long key = std::random_device()();
    admin << "SELECT pg_advisory_lock(" + std::to_string(key) + ")";
    const long long first = BackendPid();
    // Both wait on the server behind the lock the other session holds, then the server ends the
    // connection under them.
    Answer blocked, behind;
    Send("lock", {std::to_string(key)}, blocked);
    Send("echo", {"5"}, behind);
    // The batch goes out at the end of the loop's turn.
    loop.poll();
    for (int waiting = 0; waiting == 0;)
        admin << "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = " + std::to_string(first) +
                     " AND wait_event_type = 'Lock'",
            soci::into(waiting);
    Terminate(admin, first);
    Await(behind);
    // The query the server was running may get the server's error; every one fails either way.
    EXPECT_TRUE(blocked.answered);
    EXPECT_LT(blocked.value, 0);
    EXPECT_EQ(behind.value, -1);
    EXPECT_NE(behind.failure, "");

    Answer next;
    Send("echo", {"7"}, next);
    Await(next);
    EXPECT_EQ(next.value, 7);
    EXPECT_EQ(next.failure, "");
    EXPECT_EQ(pipeline->connectionsOpened(), 2);

    // Ended while idle (a restart between calls): noticed before the next query, which succeeds.
    const long long second = BackendPid();
    EXPECT_NE(second, first);
    Terminate(admin, second);
    Answer afterRestart;
    Send("echo", {"9"}, afterRestart);
    Await(afterRestart);
    EXPECT_EQ(afterRestart.value, 9);
    EXPECT_EQ(afterRestart.failure, "");
    EXPECT_EQ(pipeline->connectionsOpened(), 3);
    admin << "SELECT pg_advisory_unlock_all()";
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Api::Testing

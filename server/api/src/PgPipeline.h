// One PostgreSQL connection in libpq's pipeline mode, driven by one I/O thread's event loop:
// queries are sent without waiting for the answers before them, so one thread keeps many in flight
// instead of blocking on each round trip, and the queries of one turn of the loop share one
// synchronisation point (one write to the server). Each answer goes to the query that asked. After
// a query fails, the server skips the rest of its batch; those are sent again once, so a failing
// query fails alone.
//
// Used only from the thread that runs `loop`. A connection that breaks fails the queries in flight
// on it (and only those); the next query opens a new one, at most once a second while the server
// cannot be reached, and one the server closed while idle (a restart) is noticed and replaced
// before it is used.
#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <libpq-fe.h>

namespace Quillmoor::Lanefall::Api {

class PgPipeline {
public:
    struct Statement {
        std::string name;
        // With $1, $2... placeholders.
        std::string sql;
        int parameters = 0;
    };
    // The query's result (tuples, or the server's error) while the callback runs; null with the
    // reason when the connection failed before an answer came.
    using Done = std::function<void(const PGresult* result, const std::string& failure)>;

    // Prepares `statements` on every connection it opens. Opens none yet.
    PgPipeline(boost::asio::io_context& loop, std::string connect, std::vector<Statement> statements);
    ~PgPipeline();
    PgPipeline(const PgPipeline&) = delete;
    PgPipeline& operator=(const PgPipeline&) = delete;

    // Sends the prepared statement `name` with text parameters; `done` runs once, later, on the
    // loop's thread, or at once when no connection can be had.
    void Send(const std::string& name, const std::vector<std::string>& parameters, Done done);

    std::size_t inFlight() const { return pending_.size(); }
    // Connections opened so far (tests).
    int connectionsOpened() const { return opened_; }

private:
    struct Pending {
        // Null for the pipeline's own statements (preparations).
        Done done;
        PGresult* result = nullptr;
        // A synchronisation point, not a query.
        bool sync = false;
        // To send the query again when the server skipped it.
        std::string name;
        std::vector<std::string> parameters;
        bool resent = false;
    };
    bool SendQuery(Pending query);
    void Sync();
    bool Open();
    bool Usable();
    void Close();
    void Fail(const std::string& reason);
    void Flush();
    void WatchForAnswers();
    void OnReadable();
    void TakeResults();

    boost::asio::io_context& loop_;
    std::string connect_;
    std::vector<Statement> statements_;
    PGconn* connection_ = nullptr;
    boost::asio::posix::stream_descriptor socket_;
    // Bumped at every close: callbacks of the socket's waits from an older connection do nothing.
    std::uint64_t generation_ = 0;
    bool reading_ = false;
    bool writing_ = false;
    // Queries sent since the last synchronisation point, and whether one is due at the end of this turn.
    int unsynced_ = 0;
    bool syncPosted_ = false;
    std::deque<Pending> pending_;
    std::chrono::steady_clock::time_point nextAttempt_{};
    int opened_ = 0;
};

}  // namespace Quillmoor::Lanefall::Api

/*
 * Runs prepared PostgreSQL queries over one connection in libpq's pipeline mode, driven by the
 * asio loop, so several can be in flight at once. Send puts a query in pending_, a posted Sync
 * closes the batch, Flush writes it out, and WatchForAnswers leads through OnReadable to
 * TakeResults, which calls the callbacks. pending_ mirrors what was sent, in order, because
 * answers are matched to it by position alone. A broken connection ends in Fail, and a later Send
 * opens a new one. No lock guards this state, so calls belong on the loop's thread.
 */
#include "server/api/src/PgPipeline.h"

#include <poll.h>

#include <utility>

#include <boost/asio/post.hpp>

#include "server/api/src/Logger.h"

namespace Quillmoor::Lanefall::Api {

namespace {
constexpr auto kRetryDelay = std::chrono::seconds(1);
constexpr const char* kUnavailable = "no connection to the database";
}  // namespace

PgPipeline::PgPipeline(boost::asio::io_context& loop, std::string connect, std::vector<Statement> statements)
    : loop_(loop), connect_(std::move(connect)), statements_(std::move(statements)), socket_(loop) {}

PgPipeline::~PgPipeline() {
    // The loop has stopped: the queries left can no longer be answered, and their callbacks go
    // without being called.
    for (Pending& p : pending_)
        if (p.result) PQclear(p.result);
    pending_.clear();
    Close();
}

// Connects and sends the prepares without waiting for their answers. PQconnectdb blocks the loop
// while it connects, so after a failed connection further tries are refused for a second, and Send
// answers kUnavailable meanwhile.
bool PgPipeline::Open() {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextAttempt_) return false;
    connection_ = PQconnectdb(connect_.c_str());
    if (PQstatus(connection_) != CONNECTION_OK || PQsetnonblocking(connection_, 1) != 0 ||
        PQenterPipelineMode(connection_) != 1) {
        // libpq's message names the host and the reason, never the password.
        Logger::Warning(std::string("pipelined database connection failed: ") + PQerrorMessage(connection_));
        PQfinish(connection_);
        connection_ = nullptr;
        nextAttempt_ = now + kRetryDelay;
        return false;
    }
    boost::system::error_code ec;
    socket_.assign(PQsocket(connection_), ec);
    if (ec) {
        PQfinish(connection_);
        connection_ = nullptr;
        return false;
    }
    ++opened_;
    for (const Statement& s : statements_) {
        // A sync after each statement keeps a failed prepare from aborting the others. Three
        // statements thus add six entries to pending_; a prepare has no callback, so TakeResults
        // logs its failure.
        if (!PQsendPrepare(connection_, s.name.c_str(), s.sql.c_str(), s.parameters, nullptr) ||
            !PQpipelineSync(connection_)) {
            Fail(PQerrorMessage(connection_));
            return false;
        }
        pending_.push_back({});
        Pending sync;
        sync.sync = true;
        pending_.push_back(std::move(sync));
    }
    Flush();
    WatchForAnswers();
    return connection_ != nullptr;
}

bool PgPipeline::Usable() {
    if (connection_ && PQstatus(connection_) != CONNECTION_OK) Fail(PQerrorMessage(connection_));
    if (connection_ && pending_.empty()) {
        // Between queries the server sends nothing: anything to read is its goodbye before the
        // end of the stream (a restart), so this connection is replaced before a query is lost on it.
        pollfd idle{PQsocket(connection_), POLLIN, 0};
        if (::poll(&idle, 1, 0) != 0) {
            Logger::Warning("database connection closed by the server; reconnecting");
            Close();
        }
    }
    return connection_ || Open();
}

void PgPipeline::Send(const std::string& name, const std::vector<std::string>& parameters, Done done) {
    // Without a connection the callback runs before Send returns, so callers must be ready for
    // that.
    if (!Usable()) return done(nullptr, kUnavailable);
    Pending query;
    query.done = std::move(done);
    query.name = name;
    query.parameters = parameters;
    SendQuery(std::move(query));
}

// Serves both Send and the resending in TakeResults, which is why a query keeps its own name and
// parameters. On failure the callback is called here, since the query is not in pending_ yet and
// Fail cannot reach it.
bool PgPipeline::SendQuery(Pending query) {
    std::vector<const char*> values;
    values.reserve(query.parameters.size());
    for (const std::string& p : query.parameters) values.push_back(p.c_str());
    if (!PQsendQueryPrepared(connection_, query.name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                             nullptr, 0)) {
        // Copied first: Fail closes the connection, and libpq's message buffer goes with it.
        const std::string why = PQerrorMessage(connection_);
        Fail(why);
        if (query.done) query.done(nullptr, why);
        return false;
    }
    pending_.push_back(std::move(query));
    ++unsynced_;
    // The other requests this turn of the loop reads join the same batch.
    if (!syncPosted_) {
        syncPosted_ = true;
        // Three queries sent in one turn post a single Sync, which leaves three queries and one
        // sync entry in pending_.
        boost::asio::post(loop_, [this] {
            syncPosted_ = false;
            Sync();
        });
    }
    return true;
}

void PgPipeline::Sync() {
    if (!connection_ || unsynced_ == 0) return;
    unsynced_ = 0;
    if (!PQpipelineSync(connection_)) return Fail(PQerrorMessage(connection_));
    Pending sync;
    sync.sync = true;
    pending_.push_back(std::move(sync));
    Flush();
    WatchForAnswers();
}

void PgPipeline::Close() {
    if (!connection_) return;
    // Wait handlers still queued compare their copy of this number and return, so they cannot
    // touch the flags of a later connection.
    ++generation_;
    reading_ = writing_ = false;
    boost::system::error_code ignored;
    socket_.cancel(ignored);
    // The descriptor is libpq's: PQfinish closes it.
    socket_.release();
    PQfinish(connection_);
    connection_ = nullptr;
    unsynced_ = 0;
}

void PgPipeline::Fail(const std::string& reason) {
    std::deque<Pending> failed;
    // Emptied before the callbacks run: one of them may call Send, which can open a new connection
    // and fill pending_ again.
    failed.swap(pending_);
    Close();
    if (!failed.empty()) Logger::Error("database connection failed with " + std::to_string(failed.size()) +
                                       " queries in flight: " + reason);
    for (Pending& p : failed) {
        if (p.result) PQclear(p.result);
        if (p.done) p.done(nullptr, reason);
    }
}

void PgPipeline::Flush() {
    if (!connection_ || writing_) return;
    // PQflush returns 1 while data is left; the rest goes out once the socket can be written to.
    const int left = PQflush(connection_);
    if (left < 0) return Fail(PQerrorMessage(connection_));
    if (left == 0) return;
    writing_ = true;
    socket_.async_wait(boost::asio::posix::stream_descriptor::wait_write,
                       [this, generation = generation_](const boost::system::error_code& ec) {
                           if (generation != generation_) return;
                           writing_ = false;
                           if (!ec) Flush();
                       });
}

void PgPipeline::WatchForAnswers() {
    // One read wait at a time, and none while nothing is pending; Usable polls the idle connection
    // instead.
    if (!connection_ || reading_ || pending_.empty()) return;
    reading_ = true;
    socket_.async_wait(boost::asio::posix::stream_descriptor::wait_read,
                       [this, generation = generation_](const boost::system::error_code& ec) {
                           if (generation != generation_) return;
                           reading_ = false;
                           if (!ec) OnReadable();
                       });
}

void PgPipeline::OnReadable() {
    if (!PQconsumeInput(connection_)) return Fail(PQerrorMessage(connection_));
    TakeResults();
    Flush();
    WatchForAnswers();
}

// Each query yields its result, then a null that ends its results; each synchronisation point
// yields one PGRES_PIPELINE_SYNC. A query's callback runs at its null.
void PgPipeline::TakeResults() {
    // PQgetResult would block while libpq is busy. The connection is checked each round because a
    // callback may have led to its closing.
    while (connection_ && !pending_.empty() && !PQisBusy(connection_)) {
        PGresult* result = PQgetResult(connection_);
        Pending& front = pending_.front();
        if (front.sync) {
            if (!result) break;
            const bool reached = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
            PQclear(result);
            if (reached) pending_.pop_front();
            continue;
        }
        if (result) {
            if (!front.result) front.result = result;
            else PQclear(result);
            continue;
        }
        // Taken off the queue before its callback, which may call Send and change pending_.
        Pending query = std::move(front);
        pending_.pop_front();
        PGresult* answer = std::exchange(query.result, nullptr);
        const bool skipped = answer && PQresultStatus(answer) == PGRES_PIPELINE_ABORTED;
        // If the second of three batched queries fails, the third arrives as aborted and joins a
        // new batch behind what is already pending. The resent flag limits this to one repeat; a
        // second abort goes to the callback.
        if (skipped && !query.resent && query.done) {
            // Skipped for another query's failure: it never ran, so it goes out again.
            PQclear(answer);
            query.resent = true;
            if (!SendQuery(std::move(query))) return;
            continue;
        }
        if (query.done) {
            // A query's own SQL error also comes this way, with an empty reason, so the callback
            // must check the result's status. The result is cleared right afterwards and must not
            // be kept.
            query.done(answer, "");
        } else if (answer && PQresultStatus(answer) != PGRES_COMMAND_OK) {
            Logger::Error(std::string("preparing a pipelined statement failed: ") + PQresultErrorMessage(answer));
        }
        if (answer) PQclear(answer);
    }
    if (connection_ && PQstatus(connection_) != CONNECTION_OK) Fail(PQerrorMessage(connection_));
}

}  // namespace Quillmoor::Lanefall::Api

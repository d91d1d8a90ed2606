/*
 * Accepts TCP connections on one event loop, spreads them over several single-threaded loops,
 * reads HTTP requests from them, passes these to a handler and writes the answers. A session stays
 * on one loop and cycles through waiting, reading header and body, running the handler and
 * writing. It lives as long as a pending callback, or the Respond a handler holds, refers to it.
 * Sessions register with Impl when built and leave it when destroyed; that count, guarded by a
 * mutex, enforces the connection cap and tells Stop when the last one is gone.
 */
#include "server/api/src/HttpServer.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
// Boost 1.74 needs <utility> for std::exchange in C++20 mode.
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "server/api/src/Logger.h"

namespace Quillmoor::Lanefall::Api {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {
// A header longer than these 16384 bytes ends the read with header_limit, which Refuse answers
// with 431.
constexpr std::size_t kHeaderLimit = 16 * 1024;
// After refusing a body, this much of its rest is read and dropped so the client sees the answer
// instead of a reset connection.
constexpr std::size_t kDrainLimit = 1 << 20;
constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kOverCap =
    "HTTP/1.1 503 Service Unavailable\r\nServer: lanefall-api\r\nContent-Type: application/json; charset=utf-8\r\n"
    "Connection: close\r\nContent-Length: 38\r\n\r\n{\"status\":false,\"data\":\"server busy\"}";

using RequestHeader = http::request<http::string_body>;

// Refusals of a header whose body length cannot be trusted (RFC 9112 sections 3.2, 6.1 and 6.3):
// two parties reading it differently is how a second request gets smuggled inside a first.
struct Refusal {
    int status;
    // Pasted between quotes into the JSON answer without escaping, so it must hold no quote or
    // backslash.
    const char* reason;
};
std::optional<Refusal> FramingProblem(const RequestHeader& header) {
    const auto hosts = header.equal_range(http::field::host);
    const auto hostCount = std::distance(hosts.first, hosts.second);
    // HTTP/1.1 requires exactly one Host field; HTTP/1.0 may leave it out but not repeat it.
    if (header.version() >= 11 ? hostCount != 1 : hostCount > 1) return Refusal{400, "bad request"};
    std::vector<std::string> codings;
    const auto encodings = header.equal_range(http::field::transfer_encoding);
    for (auto it = encodings.first; it != encodings.second; ++it)
        for (const auto element : http::token_list(it->value())) {
            // Coding names are case-insensitive, so they are lowered before the comparisons with
            // "chunked" below.
            std::string coding(element);
            std::transform(coding.begin(), coding.end(), coding.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            codings.push_back(std::move(coding));
        }
    // Without the field, the length rests on Content-Length or on there being no body. This must
    // precede the next test, which would take the empty list of codings for a bad field.
    if (encodings.first == encodings.second) return std::nullopt;
    // An empty list here means the field was present but named no coding. "chunked, gzip" fails
    // because chunked is not last, and "chunked, chunked" because it is named twice; "gzip,
    // chunked" passes and gets the 501 below.
    if (header.version() < 11 || codings.empty() || codings.back() != "chunked" ||
        header.count(http::field::content_length) > 0 ||
        std::count(codings.begin(), codings.end(), "chunked") != 1)
        return Refusal{400, "bad request"};
    // Chunked comes last, but this server decodes no other coding beneath it.
    if (codings.size() > 1) return Refusal{501, "transfer coding not supported"};
    return std::nullopt;
}
}  // namespace

// Which server's I/O thread, if any, the calling thread is.
struct LoopOfThread {
    // Holds the address of the server's Impl and is compared, not dereferenced, so a thread of one
    // server is not mistaken for a thread of another in the same process.
    const void* server = nullptr;
    int index = -1;
};
static thread_local LoopOfThread tLoop;

struct HttpServer::Impl {
    Impl(Options o, Handler h) : options(std::move(o)), handler(std::move(h)) {
        // At least one loop exists even when the option is 0 or negative, since the acceptor and
        // its timer need contexts.front().
        const int threads = std::max(1, options.ioThreads);
        for (int i = 0; i < threads; ++i) {
            // The hint of 1 tells Asio that a single thread runs this loop. Start keeps to that,
            // which is why sessions need no strand or lock for their own state.
            contexts.push_back(std::make_unique<net::io_context>(1));
            // Loops without connections yet, or whose requests are out with a worker or a
            // handler's own pool, keep running until Stop lets them go.
            keepRunning.emplace_back(contexts.back()->get_executor());
        }
        if (options.workerThreads > 0) workers.emplace(static_cast<std::size_t>(options.workerThreads));
        acceptor.emplace(*contexts.front());
        acceptRetry.emplace(*contexts.front());
    }

    void Accept();
    void RefuseOverCap(tcp::socket& socket);
    std::list<HttpSession*>::iterator Add(HttpSession* session);
    void Removed(std::list<HttpSession*>::iterator entry);

    Options options;
    Handler handler;
    // Declared before the event loops: sessions destroyed with them still report to these.
    std::mutex mutex;
    std::condition_variable drained;
    // Raw pointers that own nothing: a session adds itself in its constructor and leaves in its
    // destructor, both under the mutex. Stop turns them into shared pointers before using them.
    std::list<HttpSession*> sessions;
    std::size_t live = 0;
    std::size_t maxConnections = 0;
    // Atomic because Stop sets it from its caller's thread while the loops read it without the
    // mutex.
    std::atomic<bool> stopping{false};
    std::vector<std::unique_ptr<net::io_context>> contexts;
    std::vector<net::executor_work_guard<net::io_context::executor_type>> keepRunning;
    std::optional<net::thread_pool> workers;
    // Both on the first loop, which runs on one thread.
    std::optional<tcp::acceptor> acceptor;
    // After a failed accept the next waits this long.
    std::optional<net::steady_timer> acceptRetry;
    std::size_t nextContext = 0;
    std::vector<std::thread> threads;
    unsigned short port = 0;
    bool started = false;
    bool stopped = false;
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, HttpServer::Impl& server) : stream_(std::move(socket)), server_(server) {
        beast::error_code ec;
        // The peer may have gone already, in which case there is no remote endpoint; the session
        // still starts and its first read reports the failure.
        const auto remote = stream_.socket().remote_endpoint(ec);
        address_ = ec ? "unknown" : remote.address().to_string();
        entry_ = server_.Add(this);
    }
    ~HttpSession() { server_.Removed(entry_); }

    void Start() {
        // The session is built on the acceptor's loop but may belong to another one. Dispatching
        // moves the first read to its own loop, so that busy_ and the buffers are touched by one
        // thread.
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
    }

    net::any_io_executor executor() { return stream_.get_executor(); }

    // On the session's loop: an idle connection closes now, a busy one after its answer.
    void Shutdown() {
        if (!busy_) Close();
    }

private:
    void WaitForRequest() {
        busy_ = false;
        // Stop may have begun after Write decided to keep the connection open; without this check
        // the session would settle into an idle wait that Shutdown has already passed by.
        if (server_.stopping) return Close();
        // A client may send its next request before reading the last answer. Those bytes are in
        // the buffer already, and waiting for more from the socket could wait in vain.
        if (buffer_.size() > 0) return ReadHeader();
        // The idle timeout covers the wait for the first byte of the next request.
        stream_.expires_after(server_.options.idleTimeout);
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    if (ec) return self->Close();
                                    self->buffer_.commit(n);
                                    self->ReadHeader();
                                });
    }

    void ReadHeader() {
        // From here until WaitForRequest runs again Shutdown leaves the session alone, so a
        // request that has begun to arrive is still answered during a stop.
        busy_ = true;
        // A Beast parser handles a single message, so each request gets a new one; buffer_ is kept
        // because it may hold bytes of the request after it.
        parser_.emplace();
        parser_->header_limit(kHeaderLimit);
        parser_->body_limit(server_.options.maxBodyBytes);
        // The read timeout covers the whole request from its first byte.
        stream_.expires_after(server_.options.readTimeout);
        http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->OnHeader(ec);
        });
    }

    void OnHeader(beast::error_code ec) {
        if (ec) return Refuse(ec);
        const auto& header = parser_->get();
        // Checked before the 100-continue below, so a client whose framing is refused is not first
        // invited to send its body.
        if (const auto problem = FramingProblem(header))
            return WriteAndDrain(problem->status, std::string(R"({"status":false,"data":")") + problem->reason + "\"}");
        if (beast::iequals(header[http::field::expect], "100-continue")) {
            // Clients such as curl wait for this before sending a larger body.
            auto interim = std::make_shared<http::response<http::empty_body>>(http::status::continue_, header.version());
            http::async_write(stream_, *interim, [self = shared_from_this(), interim](beast::error_code ec, std::size_t) {
                if (ec) return self->Close();
                self->ReadBody();
            });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->OnRequest(ec);
        });
    }

    void Refuse(beast::error_code ec) {
        if (ec == http::error::body_limit) return WriteAndDrain(413, R"({"status":false,"data":"request too large"})");
        if (ec == http::error::header_limit) return WriteAndDrain(431, R"({"status":false,"data":"header too large"})");
        // Errors of Beast's HTTP category mean malformed input and earn a 400. The two excepted
        // ones mean the client closed the connection, between messages or within one; they, like
        // timeouts and socket errors, just close the session.
        if (ec.category() == http::make_error_code(http::error::bad_method).category() && ec != http::error::end_of_stream &&
            ec != http::error::partial_message)
            return WriteAndDrain(400, R"({"status":false,"data":"bad request"})");
        Close();
    }

    void OnRequest(beast::error_code ec) {
        if (ec) return Refuse(ec);
        RequestHeader request = parser_->release();
        parser_.reset();
        HttpRequest call;
        call.method = std::string(request.method_string());
        const beast::string_view target = request.target();
        // "/api?v=2" gives "/api"; without a question mark find returns npos and the whole target
        // is kept.
        call.path = std::string(target.substr(0, target.find('?')));
        call.body = std::move(request.body());
        call.clientAddress = address_;
        const bool keepAlive = request.keep_alive();
        const unsigned version = request.version();
        // The handler may take longer than the read timeout, so no deadline runs while it works;
        // Write sets a new one for sending.
        stream_.expires_never();
        answered_ = false;
        // The captured self keeps the session and its socket alive while a handler holds on to
        // this function. If the last copy is dropped unused, the session is destroyed and the
        // connection closes without an answer.
        HttpServer::Respond respond = [self = shared_from_this(), keepAlive, version](HttpResponse response) {
            // The exchange is atomic, so when two threads answer the request at once just one of
            // them goes on to write.
            if (self->answered_.exchange(true)) return;
            const auto executor = self->stream_.get_executor();
            // Write uses the stream and output_, which belong to the session's loop. Called on
            // that loop this runs at once; from a worker or another thread it is queued there.
            net::dispatch(executor, [self = std::move(self), response = std::move(response), keepAlive, version] {
                self->Write(response, keepAlive, version);
            });
        };
        if (server_.workers) {
            net::post(*server_.workers, [self = shared_from_this(), call = std::move(call), respond = std::move(respond)]() mutable {
                self->Run(std::move(call), respond);
            });
        } else {
            Run(std::move(call), respond);
        }
    }

    void Run(HttpRequest call, const HttpServer::Respond& respond) {
        try {
            // respond is passed by reference and lives no longer than this call, so a handler that
            // answers later must keep a copy.
            server_.handler(std::move(call), respond);
        } catch (const std::exception& e) {
            Logger::Error(std::string("request handler failed: ") + e.what());
            // If the handler answered before it threw, answered_ is already set and this 500 is
            // dropped.
            respond({500, kJson, R"({"status":false,"data":"server error"})", {}});
        }
    }

    // The answer's bytes written straight into the session's reused buffer: what Beast's message
    // and serializer produce (status line, Server, Content-Type, the extra fields, Connection when
    // it differs from the version's default, Content-Length), without their allocations per answer.
    void Write(const HttpResponse& answer, bool keepAlive, unsigned version) {
        // During a stop the answer carries Connection: close, so the client knows not to send
        // another request here.
        const bool keep = keepAlive && !server_.stopping;
        const auto status = static_cast<http::status>(answer.status);
        // Answers with status 1xx, 204 or 304 end at the blank line by definition; body bytes
        // after it would be read as the start of the next answer.
        const bool bodiless = answer.status / 100 == 1 || answer.status == 204 || answer.status == 304;
        std::string& out = output_;
        out.clear();
        out += version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
        out += std::to_string(answer.status);
        out += ' ';
        const beast::string_view reason = http::obsolete_reason(status);
        out.append(reason.data(), reason.size());
        out += "\r\nServer: lanefall-api\r\n";
        if (!answer.body.empty() || answer.status != 204) {
            out += "Content-Type: ";
            out += answer.contentType;
            out += "\r\n";
        }
        for (const auto& [name, value] : answer.headers) {
            out += name;
            out += ": ";
            out += value;
            out += "\r\n";
        }
        // HTTP/1.1 stays open by default and HTTP/1.0 closes by default, so the field is sent just
        // where the outcome differs: a 1.1 answer that closes, or a 1.0 answer that stays open.
        if (version >= 11 && !keep) out += "Connection: close\r\n";
        if (version < 11 && keep) out += "Connection: keep-alive\r\n";
        if (!bodiless) {
            out += "Content-Length: ";
            out += std::to_string(answer.body.size());
            out += "\r\n";
        }
        out += "\r\n";
        if (!bodiless) out += answer.body;
        stream_.expires_after(server_.options.readTimeout);
        // The write reads from output_ until it completes. That holds because self keeps the
        // member alive and the next request, whose answer would overwrite it, is not read before
        // then.
        net::async_write(stream_, net::buffer(out), [self = shared_from_this(), keep](beast::error_code ec, std::size_t) {
            if (ec || !keep) return self->Close();
            self->WaitForRequest();
        });
    }

    // Answers and closes, reading a bounded amount of what the client still sends.
    void WriteAndDrain(int status, std::string body) {
        busy_ = true;
        auto response = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(status), 11);
        response->set(http::field::server, "lanefall-api");
        response->set(http::field::content_type, kJson);
        response->body() = std::move(body);
        response->keep_alive(false);
        response->prepare_payload();
        // Drain sets no deadline of its own, so this one covers both the write and the reading
        // after it; a client that trickles data cannot hold the session longer.
        stream_.expires_after(server_.options.readTimeout);
        http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code ec, std::size_t) {
            if (ec) return self->Close();
            beast::error_code ignored;
            // Closing just the sending side tells the client the answer is complete, while its
            // remaining bytes can still be received. Closing fully with unread data would make TCP
            // send a reset.
            self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
            self->drained_ = 0;
            self->Drain();
        });
    }

    void Drain() {
        // The bytes read are not committed, so the buffer stays empty and its memory is used again
        // for the next read.
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(16 * 1024), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            self->drained_ += n;
            // The limit is 1048576 bytes, or 64 full reads of 16384. Reaching it exactly reads on;
            // the next bytes after that close the connection.
            if (ec || self->drained_ > kDrainLimit) return self->Close();
            self->Drain();
        });
    }

    // May run twice on one session: Shutdown closes an idle one, and the read this aborts then
    // calls it again. Errors are ignored for that reason. The object itself goes when its last
    // callback has run.
    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.socket().close(ignored);
    }

    beast::tcp_stream stream_;
    HttpServer::Impl& server_;
    std::list<HttpSession*>::iterator entry_;
    beast::flat_buffer buffer_;
    std::string output_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string address_;
    std::size_t drained_ = 0;
    bool busy_ = false;
    // Atomic, unlike busy_, because respond may be called from threads other than the session's
    // loop.
    std::atomic<bool> answered_{false};
};

void HttpServer::Impl::Accept() {
    // Connections go to the loops in turn: with three loops 0, 1, 2, 0 and so on. The new socket
    // is bound to the target loop, while the callback below runs on the acceptor's.
    net::io_context& target = *contexts[nextContext++ % contexts.size()];
    acceptor->async_accept(target, [this](beast::error_code ec, tcp::socket socket) {
        if (stopping || !acceptor->is_open()) return;
        if (ec) {
            // Out of descriptors, say: trying again at once would fail the same way and spin.
            Logger::Warning("accept failed: " + ec.message() + "; trying again in " +
                            std::to_string(options.acceptRetryDelay.count()) + " ms");
            acceptRetry->expires_after(options.acceptRetryDelay);
            acceptRetry->async_wait([this](beast::error_code waitError) {
                if (!waitError && !stopping && acceptor->is_open()) Accept();
            });
            return;
        }
        bool full;
        {
            std::lock_guard lock(mutex);
            // The lock can be released before the session is added: sessions are created here
            // alone, and the next accept starts after this one is dealt with, so meanwhile live
            // can only fall.
            full = live >= maxConnections;
        }
        if (full) {
            RefuseOverCap(socket);
        } else {
            // Sends short answers at once instead of letting TCP hold them back to merge with
            // later data. A failure lands in ec and is ignored.
            socket.set_option(tcp::no_delay(true), ec);
            std::make_shared<HttpSession>(std::move(socket), *this)->Start();
        }
        Accept();
    });
}

// A fresh socket's send buffer is empty, so this short write cannot block; the client that has
// not sent anything yet reads the answer rather than a reset.
void HttpServer::Impl::RefuseOverCap(tcp::socket& socket) {
    beast::error_code ignored;
    net::write(socket, net::buffer(std::string_view(kOverCap)), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

std::list<HttpSession*>::iterator HttpServer::Impl::Add(HttpSession* session) {
    std::lock_guard lock(mutex);
    ++live;
    // The session keeps this iterator; in a list it stays valid while others come and go, so
    // Removed can erase without a search.
    return sessions.insert(sessions.end(), session);
}

void HttpServer::Impl::Removed(std::list<HttpSession*>::iterator entry) {
    std::lock_guard lock(mutex);
    sessions.erase(entry);
    --live;
    // Wakes Stop, which waits for live to reach 0.
    drained.notify_all();
}

HttpServer::HttpServer(Options options, Handler handler)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(handler))) {}

HttpServer::HttpServer(Options options, SimpleHandler handler)
    : HttpServer(std::move(options), Handler([handler = std::move(handler)](HttpRequest request, const Respond& respond) {
          respond(handler(request));
      })) {}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start() {
    Impl& s = *impl_;
    beast::error_code ec;
    const auto address = net::ip::make_address(s.options.address, ec);
    if (ec) throw std::runtime_error("bad bind address " + s.options.address);
    const tcp::endpoint endpoint(address, s.options.port);
    s.acceptor->open(endpoint.protocol(), ec);
    // Lets a restarted server bind its port again while connections of the previous run linger in
    // TIME_WAIT. Each step runs only if the ones before it succeeded, so ec holds the first
    // failure.
    if (!ec) s.acceptor->set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) s.acceptor->bind(endpoint, ec);
    if (!ec) s.acceptor->listen(net::socket_base::max_listen_connections, ec);
    if (ec) throw std::runtime_error("cannot listen on " + s.options.address + ":" + std::to_string(s.options.port) +
                                     ": " + ec.message());
    // With port 0 the system picked one, so the real number is read back from the socket.
    s.port = s.acceptor->local_endpoint().port();

    // Past the descriptor limit accept fails; the cap keeps connections below it.
    rlimit limit{};
    // Used when the descriptor limit is unknown or unlimited.
    std::size_t byLimit = 1 << 20;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        byLimit = limit.rlim_cur > s.options.reservedDescriptors + 1 ? limit.rlim_cur - s.options.reservedDescriptors : 1;
    s.maxConnections = s.options.maxConnections == 0 ? byLimit : std::min(s.options.maxConnections, byLimit);
    if (s.options.maxConnections > byLimit)
        Logger::Warning("maxConnections " + std::to_string(s.options.maxConnections) + " is above the file limit; using " +
                        std::to_string(byLimit));

    // Queued before the threads exist, so nextContext is not shared yet, and the port and the cap
    // are set before a loop can read them.
    s.Accept();
    for (std::size_t i = 0; i < s.contexts.size(); ++i)
        s.threads.emplace_back([&s, i] {
            tLoop = {&s, static_cast<int>(i)};
            s.contexts[i]->run();
            tLoop = {};
        });
    s.started = true;
}

unsigned short HttpServer::Port() const { return impl_->port; }

boost::asio::io_context* HttpServer::ThisThreadsLoop() const {
    // The address test comes first because index is -1 on threads that run none of this server's
    // loops.
    return tLoop.server == impl_.get() ? impl_->contexts[static_cast<std::size_t>(tLoop.index)].get() : nullptr;
}

int HttpServer::ThisThreadsIndex() const { return tLoop.server == impl_.get() ? tLoop.index : -1; }

std::size_t HttpServer::MaxConnections() const { return impl_->maxConnections; }

// Joins the I/O threads, so it must not be called from a handler running on one of them.
void HttpServer::Stop() {
    Impl& s = *impl_;
    if (s.stopped) return;
    s.stopped = true;
    if (s.started) {
        s.stopping = true;
        // The acceptor and its timer are not thread-safe and belong to the first loop, so they are
        // closed there. Cancelling the timer gives its callback an error, which keeps it from
        // accepting again.
        net::post(s.acceptor->get_executor(), [&s] {
            beast::error_code ignored;
            s.acceptor->close(ignored);
            s.acceptRetry->cancel();
        });
        std::vector<std::shared_ptr<HttpSession>> open;
        {
            std::lock_guard lock(s.mutex);
            // lock() yields null for a session whose destructor is already waiting for this mutex;
            // it needs no shutdown.
            for (HttpSession* session : s.sessions)
                if (auto alive = session->weak_from_this().lock()) open.push_back(std::move(alive));
        }
        for (const auto& session : open) net::post(session->executor(), [session] { session->Shutdown(); });
        // These references must go before the mutex is taken: dropping the last one runs the
        // session's destructor, which locks the same mutex in Removed, and live cannot reach 0
        // while they are held.
        open.clear();
        std::unique_lock lock(s.mutex);
        // Sessions still open after the grace period are abandoned: the loops stop below and their
        // answers are not sent.
        s.drained.wait_for(lock, s.options.shutdownGrace, [&s] { return s.live == 0; });
    }
    s.keepRunning.clear();
    for (auto& context : s.contexts) context->stop();
    for (std::thread& t : s.threads) t.join();
    s.threads.clear();
    // Waits for the jobs the pool has already taken on. What they answer now is queued on a
    // stopped loop and released with it, without being written.
    if (s.workers) s.workers->join();
}

}  // namespace Quillmoor::Lanefall::Api

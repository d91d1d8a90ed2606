// A small HTTP/1.1 server on Boost.Beast: one event loop per I/O thread, keep-alive, a body size
// limit (413), strict message framing (RFC 9112: one Host, chunked last and alone among transfer
// codings, never with Content-Length), a read timeout per request and an idle timeout between
// requests, a connection cap, and a graceful stop that answers every accepted request first.
// Beast stays inside HttpServer.cpp.
//
// A request runs on the I/O thread that read it unless the server has a worker pool: short calls
// cost less than the hand-over between threads would. A handler that must block for long (a
// password hash) hands the request on itself and answers later through its Respond.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace boost::asio {
class io_context;
}

namespace Quillmoor::Lanefall::Api {

class HttpSession;

struct HttpRequest {
    std::string method;
    // The path without the query.
    std::string path;
    std::string body;
    std::string clientAddress;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    // Further header fields, such as Allow on a 405.
    std::vector<std::pair<std::string, std::string>> headers;
};

class HttpServer {
public:
    struct Options {
        std::string address = "127.0.0.1";
        // 0 picks a free port.
        unsigned short port = 0;
        int ioThreads = 2;
        // 0: handlers run on the I/O threads. Otherwise every request is handed to a pool this big.
        int workerThreads = 0;
        // Open connections beyond this get a 503 and are closed. 0: the descriptor limit less
        // `reservedDescriptors`; a larger cap is lowered to that too.
        std::size_t maxConnections = 0;
        // Descriptors kept for everything but client connections (database, log, files).
        std::size_t reservedDescriptors = 64;
        std::size_t maxBodyBytes = 64 * 1024;
        std::chrono::seconds readTimeout{10};
        std::chrono::seconds idleTimeout{30};
        std::chrono::seconds shutdownGrace{5};
        // The pause after a failed accept (out of file descriptors) before the next.
        std::chrono::milliseconds acceptRetryDelay{100};
    };
    // Answers the request; callable from any thread, once. Later calls are ignored.
    using Respond = std::function<void(HttpResponse)>;
    // Must call `respond` exactly once, now or later; a throw before it answers 500.
    using Handler = std::function<void(HttpRequest request, const Respond& respond)>;
    // A handler that answers at once.
    using SimpleHandler = std::function<HttpResponse(const HttpRequest&)>;

    HttpServer(Options options, Handler handler);
    HttpServer(Options options, SimpleHandler handler);
    ~HttpServer();

    // Binds and starts the threads; throws std::runtime_error when the address cannot be bound.
    void Start();
    // The bound port (after Start).
    unsigned short Port() const;
    // The connection cap in force (after Start).
    std::size_t MaxConnections() const;
    // On one of this server's I/O threads: that thread's event loop and its index (0 to ioThreads
    // - 1), for a handler that waits on a socket of its own there (PostgreSQL's, say) instead of
    // blocking the thread; elsewhere null and -1.
    boost::asio::io_context* ThisThreadsLoop() const;
    int ThisThreadsIndex() const;
    // Stops accepting, closes idle connections, keeps the event loops running until every request
    // already read has been answered (at most the grace period), then ends the threads. Safe to call twice.
    void Stop();

private:
    friend class HttpSession;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Quillmoor::Lanefall::Api

// A small HTTP/1.1 server on Boost.Beast: a few I/O threads, handlers on a worker pool, keep-alive,
// a body size limit (413), a read timeout per request and an idle timeout between requests, and a
// graceful stop that lets answers in progress finish. Beast stays inside HttpServer.cpp.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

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
};

class HttpServer {
public:
    struct Options {
        std::string address = "127.0.0.1";
        // 0 picks a free port.
        unsigned short port = 0;
        int ioThreads = 2;
        int workerThreads = 4;
        std::size_t maxBodyBytes = 64 * 1024;
        std::chrono::seconds readTimeout{10};
        std::chrono::seconds idleTimeout{30};
        std::chrono::seconds shutdownGrace{5};
        // The pause after a failed accept (out of file descriptors) before the next.
        std::chrono::milliseconds acceptRetryDelay{100};
    };
    // Runs on a worker thread; must not throw (a throw answers 500).
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    HttpServer(Options options, Handler handler);
    ~HttpServer();

    // Binds and starts the threads; throws std::runtime_error when the address cannot be bound.
    void Start();
    // The bound port (after Start).
    unsigned short Port() const;
    // Stops accepting, closes idle connections, waits up to the grace period for answers in
    // progress, then ends the threads. Safe to call twice.
    void Stop();

private:
    friend class HttpSession;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Quillmoor::Lanefall::Api

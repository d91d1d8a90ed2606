#include "server/api/src/HttpServer.h"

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
constexpr std::size_t kHeaderLimit = 16 * 1024;
// After refusing a body, this much of its rest is read and dropped so the client sees the answer
// instead of a reset connection.
constexpr std::size_t kDrainLimit = 1 << 20;
}  // namespace

class HttpSession;

struct HttpServer::Impl {
    Impl(Options o, Handler h) : options(std::move(o)), handler(std::move(h)), ioc(options.ioThreads),
                                 workers(static_cast<std::size_t>(options.workerThreads)),
                                 acceptor(net::make_strand(ioc)), acceptRetry(acceptor.get_executor()) {}

    void Accept();
    void Add(const std::shared_ptr<HttpSession>& session);
    void Removed();

    Options options;
    Handler handler;
    // Declared before the I/O context: sessions destroyed with it still report to these.
    std::mutex mutex;
    std::condition_variable drained;
    std::list<std::weak_ptr<HttpSession>> sessions;
    std::size_t live = 0;
    std::atomic<bool> stopping{false};
    net::io_context ioc;
    net::thread_pool workers;
    tcp::acceptor acceptor;
    // Runs on the acceptor's strand: after a failed accept the next waits this long.
    net::steady_timer acceptRetry;
    std::vector<std::thread> threads;
    unsigned short port = 0;
    bool started = false;
    bool stopped = false;
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, HttpServer::Impl& server) : stream_(std::move(socket)), server_(server) {
        beast::error_code ec;
        const auto remote = stream_.socket().remote_endpoint(ec);
        address_ = ec ? "unknown" : remote.address().to_string();
    }
    ~HttpSession() { server_.Removed(); }

    void Start() {
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
    }

    net::any_io_executor executor() { return stream_.get_executor(); }

    // On the session's strand: an idle connection closes now, a busy one after its answer.
    void Shutdown() {
        if (!busy_) Close();
    }

private:
    void WaitForRequest() {
        busy_ = false;
        if (server_.stopping) return Close();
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
        busy_ = true;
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
        if (ec.category() == http::make_error_code(http::error::bad_method).category() && ec != http::error::end_of_stream &&
            ec != http::error::partial_message)
            return WriteAndDrain(400, R"({"status":false,"data":"bad request"})");
        Close();
    }

    void OnRequest(beast::error_code ec) {
        if (ec) return Refuse(ec);
        http::request<http::string_body> request = parser_->release();
        parser_.reset();
        HttpRequest call;
        call.method = std::string(request.method_string());
        const beast::string_view target = request.target();
        call.path = std::string(target.substr(0, target.find('?')));
        call.body = std::move(request.body());
        call.clientAddress = address_;
        const bool keepAlive = request.keep_alive();
        const unsigned version = request.version();
        // The handler may block on the database: it runs on the worker pool, not on an I/O thread.
        stream_.expires_never();
        net::post(server_.workers, [self = shared_from_this(), call = std::move(call), keepAlive, version] {
            HttpResponse response;
            try {
                response = self->server_.handler(call);
            } catch (const std::exception& e) {
                Logger::Error(std::string("request handler failed: ") + e.what());
                response = {500, "application/json; charset=utf-8", R"({"status":false,"data":"server error"})"};
            }
            net::post(self->stream_.get_executor(), [self, response = std::move(response), keepAlive, version] {
                self->Write(response, keepAlive, version);
            });
        });
    }

    void Write(const HttpResponse& answer, bool keepAlive, unsigned version) {
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(answer.status), version);
        response->set(http::field::server, "lanefall-api");
        if (!answer.body.empty() || answer.status != 204) response->set(http::field::content_type, answer.contentType);
        response->body() = answer.body;
        response->keep_alive(keepAlive && !server_.stopping);
        response->prepare_payload();
        stream_.expires_after(server_.options.readTimeout);
        http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code ec, std::size_t) {
            if (ec || !response->keep_alive()) return self->Close();
            self->WaitForRequest();
        });
    }

    // Answers and closes, reading a bounded amount of what the client still sends.
    void WriteAndDrain(int status, const char* body) {
        busy_ = true;
        auto response = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(status), 11);
        response->set(http::field::server, "lanefall-api");
        response->set(http::field::content_type, "application/json; charset=utf-8");
        response->body() = body;
        response->keep_alive(false);
        response->prepare_payload();
        stream_.expires_after(server_.options.readTimeout);
        http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code ec, std::size_t) {
            if (ec) return self->Close();
            beast::error_code ignored;
            self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
            self->drained_ = 0;
            self->Drain();
        });
    }

    void Drain() {
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(16 * 1024), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            self->drained_ += n;
            if (ec || self->drained_ > kDrainLimit) return self->Close();
            self->Drain();
        });
    }

    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.socket().close(ignored);
    }

    beast::tcp_stream stream_;
    HttpServer::Impl& server_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string address_;
    std::size_t drained_ = 0;
    bool busy_ = false;
};

void HttpServer::Impl::Accept() {
    acceptor.async_accept(net::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
        if (stopping || !acceptor.is_open()) return;
        if (ec) {
            // Out of descriptors, say: trying again at once would fail the same way and spin.
            Logger::Warning("accept failed: " + ec.message() + "; trying again in " +
                            std::to_string(options.acceptRetryDelay.count()) + " ms");
            acceptRetry.expires_after(options.acceptRetryDelay);
            acceptRetry.async_wait([this](beast::error_code waitError) {
                if (!waitError && !stopping && acceptor.is_open()) Accept();
            });
            return;
        }
        auto session = std::make_shared<HttpSession>(std::move(socket), *this);
        Add(session);
        session->Start();
        Accept();
    });
}

void HttpServer::Impl::Add(const std::shared_ptr<HttpSession>& session) {
    std::lock_guard lock(mutex);
    ++live;
    sessions.remove_if([](const std::weak_ptr<HttpSession>& s) { return s.expired(); });
    sessions.push_back(session);
}

void HttpServer::Impl::Removed() {
    std::lock_guard lock(mutex);
    --live;
    drained.notify_all();
}

HttpServer::HttpServer(Options options, Handler handler)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(handler))) {}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start() {
    Impl& s = *impl_;
    beast::error_code ec;
    const auto address = net::ip::make_address(s.options.address, ec);
    if (ec) throw std::runtime_error("bad bind address " + s.options.address);
    const tcp::endpoint endpoint(address, s.options.port);
    s.acceptor.open(endpoint.protocol(), ec);
    if (!ec) s.acceptor.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) s.acceptor.bind(endpoint, ec);
    if (!ec) s.acceptor.listen(net::socket_base::max_listen_connections, ec);
    if (ec) throw std::runtime_error("cannot listen on " + s.options.address + ":" + std::to_string(s.options.port) +
                                     ": " + ec.message());
    s.port = s.acceptor.local_endpoint().port();
    s.Accept();
    for (int i = 0; i < s.options.ioThreads; ++i) s.threads.emplace_back([&s] { s.ioc.run(); });
    s.started = true;
}

unsigned short HttpServer::Port() const { return impl_->port; }

void HttpServer::Stop() {
    Impl& s = *impl_;
    if (s.stopped) return;
    s.stopped = true;
    if (s.started) {
        s.stopping = true;
        net::post(s.acceptor.get_executor(), [&s] {
            beast::error_code ignored;
            s.acceptor.close(ignored);
            s.acceptRetry.cancel();
        });
        std::vector<std::shared_ptr<HttpSession>> open;
        {
            std::lock_guard lock(s.mutex);
            for (const auto& weak : s.sessions)
                if (auto session = weak.lock()) open.push_back(session);
        }
        for (const auto& session : open)
            net::post(session->executor(), [session] { session->Shutdown(); });
        open.clear();
        std::unique_lock lock(s.mutex);
        s.drained.wait_for(lock, s.options.shutdownGrace, [&s] { return s.live == 0; });
    }
    s.ioc.stop();
    for (std::thread& t : s.threads) t.join();
    s.threads.clear();
    s.workers.join();
}

}  // namespace Quillmoor::Lanefall::Api

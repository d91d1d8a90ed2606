// The Beast half of the client; the only translation unit of the plugin that includes Boost.Asio
// and Beast, because they compile slowly. Everything below runs on the I/O thread except the
// public member functions, which only post to it, and Poll.
#include "plugins/socketio/client/SocketIOClient.h"

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "plugins/socketio/Tools.h"
#include "plugins/socketio/client/EngineIOPacket.h"

namespace Quillmoor::Networking {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;
using ErrorCode = boost::system::error_code;

namespace {
struct Endpoint {
    std::string host;
    std::string port;
    bool valid = false;
};

// Splits off the scheme, drops everything from the first slash and cuts at the last colon:
// "game:3000/x" after the scheme gives host "game" and port "3000". Without a colon the port is
// "80". Schemes other than lower-case ws and http leave valid false, which Main reports as an
// error.
Endpoint ParseUrl(const std::string& url) {
    Endpoint endpoint;
    auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return endpoint;
    std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "ws" && scheme != "http") return endpoint;
    std::string rest = url.substr(schemeEnd + 3);
    auto slash = rest.find('/');
    if (slash != std::string::npos) rest = rest.substr(0, slash);
    auto colon = rest.rfind(':');
    endpoint.host = colon == std::string::npos ? rest : rest.substr(0, colon);
    endpoint.port = colon == std::string::npos ? "80" : rest.substr(colon + 1);
    endpoint.valid = !endpoint.host.empty() && !endpoint.port.empty();
    return endpoint;
}

// The reasons after which the official client reconnects by itself.
bool Reconnectable(const std::string& reason) {
    // "io server disconnect", "io client disconnect" and "connect error" are absent, so Main stops
    // after them.
    return reason == "ping timeout" || reason == "transport close" || reason == "transport error" || reason == "parse error" ||
           reason == "timeout";
}

// 16777216 bytes, applied to a WebSocket message and to an HTTP response body alike.
constexpr std::size_t kReadLimit = 16 * 1024 * 1024;
using WebSocket = websocket::stream<beast::tcp_stream>;
}  // namespace

// Owns the I/O thread and the connection state. Main runs one session after another; RunSession
// picks the transport, which installs _pump to write queued packets and _abortTransport to break
// its pending operations. Incoming packets go through HandlePacket and HandleSocketIO, and their
// results are queued by Deliver until the owner calls Poll. End is the common way out of a
// session.
class SocketIOClient::Impl {
public:
    // The initializers depend on the order of the fields: _url comes before _endpoint, and _io
    // before the guard and the timers. The thread starts in the body, when every field exists.
    Impl(SocketIOClient& owner, std::string url, SocketIOOptions options)
        : _owner(owner), _url(std::move(url)), _endpoint(ParseUrl(_url)), _options(options), _work(asio::make_work_guard(_io)),
          _watchdog(_io), _delay(_io), _random(std::random_device{}()) {
        _thread = std::thread([this] {
            _io.run();
            std::lock_guard lock(_finishedMutex);
            _finished = true;
            _finishedSignal.notify_all();
        });
    }
    ~Impl() { Stop(); }

    // Ends every operation, lets the I/O thread run out of work and joins it. A resolver that does
    // not give up within two seconds is abandoned by stopping the context.
    void Stop() {
        // A second call finds the thread already joined and returns, so the destructor may follow
        // an explicit Stop. It must not run on the I/O thread, which cannot join itself.
        if (!_thread.joinable()) return;
        asio::post(_io, [this] {
            _userClosed = true;
            End("io client disconnect");
            _delay.cancel();
        });
        // Without the guard, run() returns as soon as the posted shutdown and the cancelled
        // operations have finished.
        _work.reset();
        {
            std::unique_lock lock(_finishedMutex);
            if (!_finishedSignal.wait_for(lock, std::chrono::seconds(2), [this] { return _finished; })) _io.stop();
        }
        _thread.join();
    }

    void Open() {
        asio::post(_io, [this] {
            // A second Open during a run does nothing. After a run that ended by itself Open
            // starts a new one, but after Close it cannot, as _userClosed is not reset.
            if (_running || _userClosed) return;
            _running = true;
            asio::co_spawn(_io, Main(), asio::detached);
        });
    }

    void Close() {
        asio::post(_io, [this] {
            if (_userClosed) return;
            _userClosed = true;
            // Wakes Main if it is waiting between two sessions; it then sees _userClosed and
            // leaves its loop.
            _delay.cancel();
            if (!_running) return;
            if (!_inSession) return;
            // Before the handshake there is nothing to say goodbye to, so the session ends at
            // once.
            if (!_opened) return End("io client disconnect");
            _held.clear();
            // Leave the namespace, then close: over polling with a close packet, over WebSocket
            // with a close frame once the writes are out.
            _closingAfterWrites = true;
            // Replaces the ping deadline, so a server that does not answer can delay the close by
            // two seconds at most.
            ArmWatchdog(std::chrono::seconds(2), "io client disconnect");
            if (_sioConnected) Send("41");
            // Polling finishes in PostBatch, after a batch has gone out, so there must be a packet
            // to send even when "41" was not. WebSocket needs none: its pump starts the close when
            // the queue is empty.
            if (_options.transport == TransportType::Polling) Send("1");
            if (_pump) _pump();
            else End("io client disconnect");
        });
    }

    void Drop() {
        asio::post(_io, [this] {
            // "transport error" is a reconnectable reason, so Main treats this as a lost
            // connection and retries if the options allow it.
            if (_inSession) End("transport error");
        });
    }

    void Emit(std::string packet) {
        asio::post(_io, [this, packet = std::move(packet)]() mutable {
            if (_userClosed) return;
            // Events emitted before the namespace is joined wait in _held, which outlives a failed
            // session. Those already moved to _ready are discarded when their session ends.
            if (_sioConnected) Send(std::move(packet));
            else _held.push_back(std::move(packet));
        });
    }

    // Runs on the caller's thread and registers the callback before the packet is posted, so an
    // answer cannot arrive ahead of it. Ids start at 0 and go on across reconnects.
    std::int64_t NextAckId(AckCallback ack) {
        std::lock_guard lock(_ackMutex);
        std::int64_t id = _nextAckId++;
        _acks[id] = std::move(ack);
        return id;
    }

    // Queues a callback for Poll.
    void Deliver(std::function<void()> callback) {
        std::lock_guard lock(_deliveredMutex);
        _delivered.push_back(std::move(callback));
    }
    std::deque<std::function<void()>> TakeDelivered() {
        std::lock_guard lock(_deliveredMutex);
        // Takes the whole queue under the lock, so callbacks run without it and may cause new
        // deliveries, which wait for the next Poll.
        return std::exchange(_delivered, {});
    }

private:
    // The life of one Open: run a session, report how it ended, then wait and retry or stop.
    awaitable<void> Main() {
        int attempt = 0;
        if (!_endpoint.valid) {
            Json details = {{"message", "not a ws:// or http:// address: " + _url}};
            Deliver([this, details] { _owner.RaiseError(details, false); });
            _running = false;
            co_return;
        }
        while (!_userClosed) {
            std::string reason = co_await RunSession();
            // Read before it is cleared: it decides between reporting a disconnect and a failed
            // connection attempt.
            bool wasConnected = _sioConnected;
            _sioConnected = false;
            _owner._connected = false;
            // Only a session that joined the namespace resets the count; a handshake alone does
            // not.
            if (wasConnected) attempt = 0;
            if (_userClosed) break;
            // A negative limit means no limit. With a limit of 3, attempts 0, 1 and 2 are retried,
            // so a server that cannot be reached sees the first try and three more.
            bool retry = _options.reconnection && Reconnectable(reason) &&
                         (_options.reconnectionAttempts < 0 || attempt < _options.reconnectionAttempts);
            // A "connect error" is not reported here because HandleSocketIO has already delivered
            // the server's own details.
            if (wasConnected) {
                Deliver([this, reason, retry] { _owner.RaiseDisconnect(reason, retry); });
            } else if (reason != "connect error") {
                Json details = {{"message", reason}};
                Deliver([this, details, retry] { _owner.RaiseError(details, retry); });
            }
            if (!retry) break;
            _delay.expires_after(Backoff(attempt++));
            ErrorCode ec;
            // A cancelled wait ends with an error code that is deliberately not examined; the loop
            // condition decides whether to go on.
            co_await _delay.async_wait(asio::redirect_error(use_awaitable, ec));
        }
        // Closed by its owner, in a session or between two: the owner hears of it like any end.
        if (_userClosed) Deliver([this] { _owner.RaiseDisconnect("io client disconnect", false); });
        _running = false;
    }

    // Delay of attempt k: delay·2^k, moved by up to the randomization factor, capped.
    std::chrono::milliseconds Backoff(int attempt) {
        // With a delay of 1000 ms, a factor of 0.5 and attempt 2, the base is 4000. A draw of 0.25
        // gives a deviation of 500 and a result of 3500; a draw of 0.75 gives 1500 and 5500,
        // before the cap. The exponent stops at 20 to keep the power bounded.
        double ms = static_cast<double>(_options.reconnectionDelay.count()) * std::pow(2.0, std::min(attempt, 20));
        double r = std::uniform_real_distribution<double>(0.0, 1.0)(_random);
        double deviation = std::floor(r * _options.randomizationFactor * ms);
        // The first decimal digit of the same draw picks the direction: even shortens the delay,
        // odd lengthens it.
        ms = (static_cast<int>(std::floor(r * 10)) & 1) == 0 ? ms - deviation : ms + deviation;
        ms = std::min(ms, static_cast<double>(_options.reconnectionDelayMax.count()));
        return std::chrono::milliseconds(static_cast<std::int64_t>(std::max(ms, 0.0)));
    }

    // Resets all per-session state, runs the transport until it returns and gives the reason for
    // the end. Handshake data and _held are not reset here.
    awaitable<std::string> RunSession() {
        ++_generation;
        _inSession = true;
        _ending.reset();
        _opened = false;
        _closingAfterWrites = false;
        _writing = false;
        _ready.clear();
        // One deadline covers lookup, connection and handshake together; HandlePacket replaces it
        // when the open packet arrives.
        ArmWatchdog(_options.timeout, "timeout");
        if (_options.transport == TransportType::WebSocket) co_await RunWebSocket();
        else co_await RunPolling();
        _watchdog.cancel();
        // Cancelling a timer cannot recall a completion that is already queued. The new number
        // makes such late handlers, and those of pending writes, see that their session is over.
        ++_generation;
        _abortTransport = nullptr;
        _pump = nullptr;
        _ready.clear();
        _inSession = false;
        co_return _ending.value_or("transport close");
    }

    // Ends the session once: the first reason wins; the transport's pending operations fail.
    void End(const std::string& reason) {
        // The reason is stored before the transport is aborted, so the operations that fail as a
        // result find _ending set and cannot replace it with an error of their own.
        if (_ending) return;
        _ending = reason;
        if (_abortTransport) _abortTransport();
    }

    void ArmWatchdog(std::chrono::milliseconds after, std::string reason) {
        // Setting a new expiry cancels the previous wait, so there is one deadline at a time. The
        // cancelled handler gets an error code and does nothing.
        _watchdog.expires_after(after);
        _watchdog.async_wait([this, generation = _generation, reason = std::move(reason)](ErrorCode ec) {
            if (!ec && generation == _generation) End(reason);
        });
    }

    void Send(std::string packet) {
        // Without a pump the packet simply stays queued until the transport installs one.
        _ready.push_back(std::move(packet));
        if (_pump) _pump();
    }

    // One Engine.IO packet from the server.
    void HandlePacket(std::string_view packet) {
        if (packet.empty()) return End("parse error");
        // The first packet must be "0" with a usable handshake; anything else ends the session.
        if (!_opened) {
            std::optional<EngineIOHandshake> handshake;
            if (packet[0] == '0') handshake = EngineIOPacket::ParseHandshake(packet.substr(1));
            if (!handshake) return End("parse error");
            _handshake = *handshake;
            _opened = true;
            // With the default 25000 and 20000 ms the server has 45 seconds to send its next ping.
            ArmWatchdog(_handshake.pingInterval + _handshake.pingTimeout, "ping timeout");
            // Asks to join the default namespace. The session counts as connected only when the
            // server's Connect packet comes back.
            Send("40");
            return;
        }
        switch (packet[0]) {
            case '1': return End("transport close");
            case '2':
                ++_owner._pingCount;
                // Only a ping extends the deadline; other traffic does not.
                ArmWatchdog(_handshake.pingInterval + _handshake.pingTimeout, "ping timeout");
                // Ahead of any queued events: behind a burst of them the answer could miss the
                // server's deadline and lose the connection.
                _ready.push_front("3");
                if (_pump) _pump();
                return;
            case '3':
            // A pong or a noop needs no reaction. A noop merely lets the server finish a held
            // poll.
            case '6': return;
            case '4': return HandleSocketIO(packet.substr(1));
            default: return End("parse error");
        }
    }

    void HandleSocketIO(std::string_view text) {
        auto packet = EngineIOPacket::ParseSocketIO(text);
        if (!packet) return End("parse error");
        // Only the default namespace is ever joined.
        if (packet->nsp != "/") return;
        using Type = SocketIOPacket::Type;
        switch (packet->type) {
            case Type::Connect: {
                // A repeated Connect must not raise the event or the count a second time.
                if (_sioConnected) return;
                _sioConnected = true;
                _owner._connected = true;
                ++_owner._connectionCount;
                Deliver([this] { _owner.RaiseConnect(); });
                // The flag is already set, so later emits go straight to _ready; the held events
                // enter it first and keep their order.
                auto held = std::exchange(_held, {});
                for (auto& p : held) Send(std::move(p));
                return;
            }
            case Type::Disconnect: return End("io server disconnect");
            case Type::ConnectError: {
                Json details = packet->data.value_or(Json::object());
                // Delivered before End, whose reason tells Main not to report the failure again.
                Deliver([this, details] { _owner.RaiseError(details, false); });
                return End("connect error");
            }
            case Type::Event: {
                // The parser guarantees a non-empty array here. ["move",1,2] becomes the name
                // "move" with arguments [1,2]; a numeric name 5 becomes "5".
                Json args = *packet->data;
                std::string name = args[0].is_string() ? args[0].get<std::string>() : args[0].dump();
                args.erase(args.begin());
                Deliver([this, name = std::move(name), args = std::move(args), ackId = packet->ackId] {
                    _owner.RaiseEvent(name, args, ackId);
                });
                return;
            }
            case Type::Ack: {
                AckCallback ack;
                {
                    std::lock_guard lock(_ackMutex);
                    auto found = _acks.find(*packet->ackId);
                    // An unknown id, or one answered before, is ignored. Erasing the entry lets
                    // each callback run once at most.
                    if (found == _acks.end()) return;
                    ack = std::move(found->second);
                    _acks.erase(found);
                }
                Deliver([ack = std::move(ack), args = *packet->data] {
                    if (ack) ack(args);
                });
                return;
            }
            case Type::BinaryEvent:
            case Type::BinaryAck:
                // Binary attachments are not used by the room protocol; their frames are skipped.
                return;
        }
    }

    // --- WebSocket
    awaitable<void> RunWebSocket() {
        // The handlers share ownership of the stream, so it lives until the last pending operation
        // has completed, even after the session has ended.
        auto ws = std::make_shared<WebSocket>(_io);
        _abortTransport = [ws] {
            ErrorCode ignored;
            beast::get_lowest_layer(*ws).socket().close(ignored);
        };
        ErrorCode ec;
        tcp::resolver resolver(_io);
        auto endpoints = co_await resolver.async_resolve(_endpoint.host, _endpoint.port, asio::redirect_error(use_awaitable, ec));
        // End may have been called during any wait, for example by the watchdog, so _ending is
        // tested after each one. Calling End again is harmless because the first reason stays.
        // Closing the socket does not stop a lookup, which must finish before the session can
        // leave.
        if (ec || _ending) co_return End("transport error");
        co_await beast::get_lowest_layer(*ws).async_connect(endpoints, asio::redirect_error(use_awaitable, ec));
        if (ec || _ending) co_return End("transport error");
        // Turns off Nagle's algorithm, so small packets are not held back to be merged.
        beast::get_lowest_layer(*ws).socket().set_option(tcp::no_delay(true), ec);
        // Bounds the WebSocket handshake but sets no idle timeout and sends no WebSocket pings;
        // the Engine.IO ping deadline alone decides whether the connection is alive.
        ws->set_option(websocket::stream_base::timeout{_options.timeout, websocket::stream_base::none(), false});
        ws->read_message_max(kReadLimit);
        ws->auto_fragment(false);
        co_await ws->async_handshake(_endpoint.host + ":" + _endpoint.port, "/socket.io/?EIO=4&transport=websocket",
                                     asio::redirect_error(use_awaitable, ec));
        if (ec || _ending) co_return End("transport error");
        // Installed only now, because nothing may be written before the WebSocket handshake is
        // complete.
        _pump = [this, ws, generation = _generation] { PumpWebSocket(ws, generation); };
        _pump();
        for (;;) {
            beast::flat_buffer buffer;
            co_await ws->async_read(buffer, asio::redirect_error(use_awaitable, ec));
            // Tested before the error code, since an aborted read also fails and its error is only
            // a consequence.
            if (_ending) break;
            if (ec) {
                End(ec == websocket::error::closed ? "transport close" : "transport error");
                break;
            }
            // Binary messages are passed over without ending the session.
            if (!ws->got_text()) continue;
            HandlePacket(beast::buffers_to_string(buffer.data()));
            if (_ending) break;
        }
    }

    // Writes one packet at a time, as Beast allows a single pending write per stream. Each
    // completed write calls this again until the queue is empty, and then the close begins if one
    // was requested.
    void PumpWebSocket(const std::shared_ptr<WebSocket>& ws, unsigned generation) {
        if (generation != _generation || _writing || _ending) return;
        if (_ready.empty()) {
            if (_closingAfterWrites) {
                // Stays set after the close has started, so no later packet is written behind the
                // close frame.
                _writing = true;
                ws->async_close(websocket::close_code::normal, [this, ws, generation](ErrorCode) {
                    if (generation == _generation) End("io client disconnect");
                });
            }
            return;
        }
        _writing = true;
        // The write refers to the text without copying it; the handler's shared pointer keeps it
        // alive until completion.
        auto text = std::make_shared<std::string>(std::move(_ready.front()));
        _ready.pop_front();
        ws->text(true);
        ws->async_write(asio::buffer(*text), [this, ws, text, generation](ErrorCode ec, std::size_t) {
            // Comes before the change to _writing, which may by now belong to a newer session.
            if (generation != _generation) return;
            _writing = false;
            if (ec) return End("transport error");
            PumpWebSocket(ws, generation);
        });
    }

    // --- HTTP long-polling
    std::string PollingTarget() {
        std::string target = "/socket.io/?EIO=4&transport=polling";
        // The first request has no sid and so asks for a new session; later ones name the session
        // from the handshake.
        if (_opened) target += "&sid=" + _handshake.sid;
        // The rising counter makes each address different, so a cache cannot answer with an old
        // response.
        target += "&t=" + std::to_string(++_requestCounter);
        return target;
    }

    // One request on a kept-alive connection, connecting first when it is closed; false on any
    // network failure.
    awaitable<bool> Exchange(beast::tcp_stream& stream, http::verb verb, std::string body, http::response<http::string_body>& response) {
        ErrorCode ec;
        if (!stream.socket().is_open()) {
            stream.expires_after(_options.timeout);
            co_await stream.async_connect(_resolved, asio::redirect_error(use_awaitable, ec));
            if (ec) co_return false;
            stream.socket().set_option(tcp::no_delay(true), ec);
        }
        http::request<http::string_body> request{verb, PollingTarget(), 11};
        request.set(http::field::host, _endpoint.host + ":" + _endpoint.port);
        request.keep_alive(true);
        if (verb == http::verb::post) {
            request.set(http::field::content_type, "text/plain;charset=UTF-8");
            request.body() = std::move(body);
            // Sets Content-Length from the body, so it must come after the body is filled in.
            request.prepare_payload();
        }
        stream.expires_after(_options.timeout);
        co_await http::async_write(stream, request, asio::redirect_error(use_awaitable, ec));
        if (ec) co_return false;
        // A poll is held by the server up to a ping interval; the watchdog bounds it.
        stream.expires_never();
        beast::flat_buffer buffer;
        http::response_parser<http::string_body> parser;
        parser.body_limit(kReadLimit);
        co_await http::async_read(stream, buffer, parser, asio::redirect_error(use_awaitable, ec));
        if (ec) co_return false;
        response = parser.release();
        // The server will not reuse this connection; closing it makes the next call connect again.
        if (!response.keep_alive()) {
            ErrorCode ignored;
            stream.socket().close(ignored);
        }
        co_return true;
    }

    awaitable<void> RunPolling() {
        // Two connections are needed: the server may hold the GET open for a long time, and
        // packets must still go out by POST meanwhile.
        auto get = std::make_shared<beast::tcp_stream>(_io);
        auto post = std::make_shared<beast::tcp_stream>(_io);
        _abortTransport = [get, post] {
            ErrorCode ignored;
            get->socket().close(ignored);
            post->socket().close(ignored);
        };
        ErrorCode ec;
        tcp::resolver resolver(_io);
        // Kept in a field because Exchange connects again from it whenever a stream has been
        // closed.
        _resolved = co_await resolver.async_resolve(_endpoint.host, _endpoint.port, asio::redirect_error(use_awaitable, ec));
        if (ec || _ending) co_return End("transport error");
        // Can be installed before the handshake, since PumpPolling does nothing until _opened is
        // set.
        _pump = [this, post, generation = _generation] { PumpPolling(post, generation); };
        for (;;) {
            http::response<http::string_body> response;
            bool ok = co_await Exchange(*get, http::verb::get, {}, response);
            if (_ending) break;
            if (!ok || response.result() != http::status::ok) {
                End("transport error");
                break;
            }
            // The packets are views into the response body, which stays alive through the loop.
            // Packets after the one that ended the session are dropped.
            for (auto packet : EngineIOPacket::SplitPayload(response.body())) {
                HandlePacket(packet);
                if (_ending) break;
            }
            if (_ending) break;
        }
    }

    void PumpPolling(const std::shared_ptr<beast::tcp_stream>& post, unsigned generation) {
        if (generation != _generation || _writing || _ending || !_opened || _ready.empty()) return;
        // Packets joined by the record separator, within the server's payload limit.
        std::string body;
        // The first packet is taken whatever its size, or one over the limit would block the queue
        // for good. With a limit of 100 and 80 bytes collected, a packet of 19 still fits (80 + 1
        // + 19), while one of 20 waits for the next batch.
        while (!_ready.empty() && (body.empty() || body.size() + 1 + _ready.front().size() <= _handshake.maxPayload)) {
            if (!body.empty()) body += '\x1e';
            body += _ready.front();
            _ready.pop_front();
        }
        // Set before the coroutine is started, so a second call cannot put another request on the
        // same stream.
        _writing = true;
        asio::co_spawn(_io, PostBatch(post, std::move(body), generation), asio::detached);
    }

    awaitable<void> PostBatch(std::shared_ptr<beast::tcp_stream> post, std::string body, unsigned generation) {
        http::response<http::string_body> response;
        bool ok = co_await Exchange(*post, http::verb::post, std::move(body), response);
        if (generation != _generation) co_return;
        _writing = false;
        if (!ok || response.result() != http::status::ok) co_return End("transport error");
        // Reached when the batch with the close packet has been accepted and nothing is left to
        // send.
        if (_closingAfterWrites && _ready.empty()) co_return End("io client disconnect");
        // Picks up packets that were queued while this request was on its way.
        PumpPolling(post, generation);
    }

    // A plain reference: the owner has to stop the I/O thread before it is destroyed, which its
    // destructor does through Shutdown.
    SocketIOClient& _owner;
    std::string _url;
    Endpoint _endpoint;
    SocketIOOptions _options;
    asio::io_context _io;
    // Keeps run() from returning while there is nothing to do, before Open and between runs.
    asio::executor_work_guard<asio::io_context::executor_type> _work;
    asio::steady_timer _watchdog;
    asio::steady_timer _delay;
    std::mt19937 _random;
    std::thread _thread;
    std::mutex _finishedMutex;
    std::condition_variable _finishedSignal;
    bool _finished = false;

    // I/O thread only.
    bool _running = false;
    bool _userClosed = false;
    bool _inSession = false;
    bool _opened = false;
    bool _sioConnected = false;
    bool _closingAfterWrites = false;
    bool _writing = false;
    // Rises at the start and at the end of a session; handlers compare their saved copy with it to
    // find out whether they are stale.
    unsigned _generation = 0;
    std::uint64_t _requestCounter = 0;
    // Empty while the session is in progress; the first End fills it.
    std::optional<std::string> _ending;
    EngineIOHandshake _handshake;
    tcp::resolver::results_type _resolved;
    std::deque<std::string> _held;   // events waiting for the namespace
    std::deque<std::string> _ready;  // packets for the transport now
    // Both functions are set by the current transport and are empty between sessions.
    std::function<void()> _pump;
    std::function<void()> _abortTransport;

    // Needed because ids are handed out on the caller's thread while answers are looked up on the
    // I/O thread.
    std::mutex _ackMutex;
    std::int64_t _nextAckId = 0;
    std::map<std::int64_t, AckCallback> _acks;

    std::mutex _deliveredMutex;
    std::deque<std::function<void()>> _delivered;
};

SocketIOClient::SocketIOClient(std::string url, SocketIOOptions options) : _impl(std::make_shared<Impl>(*this, std::move(url), options)) {}

SocketIOClient::~SocketIOClient() { Shutdown(); }

// The handler map has no lock and is read during Poll, so handlers must be set on the thread that
// polls. A second handler for the same event replaces the first.
void SocketIOClient::On(const std::string& event, EventHandler handler) {
    _handlers[event] = [handler = std::move(handler)](const Json& args) {
        if (handler) handler(args);
        // Lets an event that asks for an ack be answered with [] even though this kind of handler
        // returns nothing.
        return Json::array();
    };
}
void SocketIOClient::OnWithAck(const std::string& event, AckHandler handler) { _handlers[event] = std::move(handler); }
void SocketIOClient::OnConnect(std::function<void()> handler) { _onConnect = std::move(handler); }
void SocketIOClient::OnDisconnect(std::function<void(const std::string&, bool)> handler) { _onDisconnect = std::move(handler); }
void SocketIOClient::OnError(std::function<void(const Json&, bool)> handler) { _onError = std::move(handler); }

void SocketIOClient::Open() {
    if (!_shutdown) _impl->Open();
}

void SocketIOClient::Emit(const std::string& event, Json args) {
    Json packet = Json::array({event});
    // An array is spread into separate arguments: "move" with [1,2] is sent as 42["move",1,2]. To
    // send an array as one argument, wrap it in another. Any other value becomes the single
    // argument.
    if (args.is_array()) packet.insert(packet.end(), args.begin(), args.end());
    else packet.push_back(std::move(args));
    _impl->Emit(EngineIOPacket::EncodeEvent(packet, std::nullopt));
}

void SocketIOClient::EmitWithAck(const std::string& event, Json args, AckCallback ack) {
    Json packet = Json::array({event});
    if (args.is_array()) packet.insert(packet.end(), args.begin(), args.end());
    else packet.push_back(std::move(args));
    // With id 0 and argument 1 the packet is 420["move",1]. The callback runs later, from Poll.
    _impl->Emit(EngineIOPacket::EncodeEvent(packet, _impl->NextAckId(std::move(ack))));
}

void SocketIOClient::Close() {
    if (!_shutdown) _impl->Close();
}

void SocketIOClient::DropConnection() {
    if (!_shutdown) _impl->Drop();
}

void SocketIOClient::Shutdown() {
    // The exchange lets only the first caller stop the thread; later calls return at once.
    if (_shutdown.exchange(true)) return;
    _impl->Stop();
}

// Runs the queued callbacks on the calling thread, which is where all user handlers are called.
void SocketIOClient::Poll() {
    for (auto& callback : _impl->TakeDelivered()) {
        // Checked before each callback, because one of them may shut the client down; the rest of
        // the batch is then dropped.
        if (_shutdown) return;
        callback();
    }
}

void SocketIOClient::RaiseConnect() {
    if (_onConnect) _onConnect();
}
void SocketIOClient::RaiseDisconnect(const std::string& reason, bool willReconnect) {
    if (_onDisconnect) _onDisconnect(reason, willReconnect);
}
void SocketIOClient::RaiseError(const Json& details, bool willReconnect) {
    if (_onError) _onError(details, willReconnect);
}
void SocketIOClient::RaiseEvent(const std::string& name, const Json& args, std::optional<std::int64_t> ackId) {
    auto found = _handlers.find(name);
    // An event without a handler still gets [] as its answer, so a server waiting for the ack is
    // not left hanging.
    Json answer = found != _handlers.end() && found->second ? found->second(args) : Json::array();
    if (ackId && !_shutdown) _impl->Emit(EngineIOPacket::EncodeAck(*ackId, answer));
}

}  // namespace Quillmoor::Networking

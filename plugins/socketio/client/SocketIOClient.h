// Our Socket.IO 5 / Engine.IO 4 client for the default namespace, over Boost.Beast: WebSocket, or
// HTTP long-polling without an upgrade. The network runs on the client's own I/O thread; every
// callback is queued and runs inside Poll(), on the thread that polls (the game's main thread).
//
//   SocketIOClient(url, options)   "ws://host:port" or "http://host:port"; nothing happens before Open
//   On / OnWithAck(event, handler) the handler of a server event (its arguments after the name); set
//                                  them before Open. OnWithAck's result answers a server's ack request
//   OnConnect / OnDisconnect / OnError   the namespace is joined / a joined connection ended / an
//                                  attempt failed or the server refused; both say whether the client
//                                  goes on reconnecting by itself
//   Open()                         connects (again and again while reconnection allows)
//   Emit / EmitWithAck(event, args)     any thread; held until the namespace is joined, then sent in order
//   Close()                        leaves ("41"), closes, and delivers OnDisconnect("io client disconnect")
//   Shutdown()                     Close without any further callback; the destructor does it too
//   DropConnection()               ends the transport as a network failure ("transport error") would
//   Poll()                         runs the queued callbacks; stops early when one of them Shutdowns
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "plugins/socketio/NetworkDictionary.h"
#include "plugins/socketio/client/SocketIOOptions.h"

namespace Quillmoor::Networking {

class SocketIOClient {
public:
    using EventHandler = std::function<void(const Json& args)>;
    using AckHandler = std::function<Json(const Json& args)>;
    using AckCallback = std::function<void(const Json& args)>;

    SocketIOClient(std::string url, SocketIOOptions options);
    ~SocketIOClient();
    SocketIOClient(const SocketIOClient&) = delete;
    SocketIOClient& operator=(const SocketIOClient&) = delete;

    void On(const std::string& event, EventHandler handler);
    void OnWithAck(const std::string& event, AckHandler handler);
    void OnConnect(std::function<void()> handler);
    void OnDisconnect(std::function<void(const std::string& reason, bool willReconnect)> handler);
    void OnError(std::function<void(const Json& details, bool willReconnect)> handler);

    void Open();
    void Emit(const std::string& event, Json args);
    void EmitWithAck(const std::string& event, Json args, AckCallback ack);
    void Close();
    void Shutdown();
    void DropConnection();
    void Poll();

    // The namespace is joined right now (read on any thread).
    bool Connected() const { return _connected.load(); }
    // Successful connections so far (1 after the first, 2 after a reconnect...).
    int ConnectionCount() const { return _connectionCount.load(); }
    // Server pings answered so far, over every connection.
    int PingCount() const { return _pingCount.load(); }

    class Impl;

private:
    void RaiseConnect();
    void RaiseDisconnect(const std::string& reason, bool willReconnect);
    void RaiseError(const Json& details, bool willReconnect);
    void RaiseEvent(const std::string& name, const Json& args, std::optional<std::int64_t> ackId);

    std::shared_ptr<Impl> _impl;
    std::atomic<bool> _connected{false};
    std::atomic<int> _connectionCount{0};
    std::atomic<int> _pingCount{0};
    std::map<std::string, AckHandler> _handlers;
    std::function<void()> _onConnect;
    std::function<void(const std::string&, bool)> _onDisconnect;
    std::function<void(const Json&, bool)> _onError;
    std::atomic<bool> _shutdown{false};
};

}  // namespace Quillmoor::Networking

// Test support: everything a SocketIONetwork raises, in order, and a way to run frames until some
// of it has happened. Also collects the engine log, where the layer's logger writes.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "plugins/socketio/SocketIONetwork.h"
#include "plugins/socketio/tests/support/ServerProcess.h"

namespace Quillmoor::Networking::test {

// A ServerData with one Local entry for a server on loopback.
inline ServerData LocalServerData(int port, TransportType transport, bool encryption = false, bool reconnection = false) {
    ServerData data;
    data.serverType = ServerType::Local;
    ServerData::HostInfo host;
    host.type = ServerType::Local;
    host.host = transport == TransportType::Polling ? "http://127.0.0.1" : "ws://127.0.0.1";
    host.port = port;
    host.encryption = encryption;
    host.reconnection = reconnection;
    host.transportType = transport;
    data.servers.push_back(host);
    return data;
}

class NetworkRecorder {
public:
    explicit NetworkRecorder(SocketIONetwork& network) : network_(network) {
        subscriptions_.push_back(network.ConnectedEvent.Subscribe([this] { ++connected; }));
        subscriptions_.push_back(network.DisconnectedEvent.Subscribe([this] { ++disconnected; }));
        subscriptions_.push_back(network.JoinedRoomEvent.Subscribe([this](const RoomInfo& room) { joined.push_back(room); }));
        subscriptions_.push_back(network.RoomLeftEvent.Subscribe([this] { ++left; }));
        subscriptions_.push_back(network.FailedToJoinRoomEvent.Subscribe([this](const std::string& why) { refused.push_back(why); }));
        subscriptions_.push_back(network.RoomsFoundEvent.Subscribe([this](const std::vector<RoomInfo>& rooms) { found.push_back(rooms); }));
        subscriptions_.push_back(network.GameEventReceivedEvent.Subscribe([this](const GameEvent& e) { events.push_back(e); }));
    }

    bool Until(const std::function<bool()>& done) { return WaitUntil([&] { network_.Update(); }, done); }
    bool UntilState(ConnectionState state) { return Until([&] { return network_.GetConnectionState() == state; }); }
    // The gameplay events of one kind received so far.
    std::vector<GameEvent> Events(GameplayEventType type) const {
        std::vector<GameEvent> out;
        for (const auto& e : events)
            if (e.type == type) out.push_back(e);
        return out;
    }

    int connected = 0;
    int disconnected = 0;
    int left = 0;
    std::vector<RoomInfo> joined;
    std::vector<std::string> refused;
    std::vector<std::vector<RoomInfo>> found;
    std::vector<GameEvent> events;

private:
    SocketIONetwork& network_;
    std::vector<engine::Subscription> subscriptions_;
};

// Collects the engine log's lines for its lifetime.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~LogCapture() { engine::Log::SetSink(nullptr); }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Lines holding `text`.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& line : Lines()) n += line.find(text) != std::string::npos;
        return n;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace Quillmoor::Networking::test

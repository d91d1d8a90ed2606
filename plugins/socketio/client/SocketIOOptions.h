// The options of a SocketIOClient, with the official JavaScript client's defaults.
#pragma once
#include <chrono>

#include "protocol/room/Enumerators.h"

namespace Quillmoor::Networking {

struct SocketIOOptions {
    // Reconnect by itself after a lost connection ("ping timeout", "transport close",
    // "transport error", "parse error") or a failed attempt; never after the server's or the
    // owner's disconnect, or a refused namespace.
    bool reconnection = true;
    // Attempts after a loss before giving up; negative for no limit.
    int reconnectionAttempts = -1;
    std::chrono::milliseconds reconnectionDelay{1000};
    std::chrono::milliseconds reconnectionDelayMax{5000};
    double randomizationFactor = 0.5;
    // One attempt's limit: TCP connect, HTTP or WebSocket handshake and the open packet.
    std::chrono::milliseconds timeout{20000};
    TransportType transport = TransportType::WebSocket;
};

}  // namespace Quillmoor::Networking

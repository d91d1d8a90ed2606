// The text forms of Engine.IO 4 and Socket.IO 5 packets (no Boost here, so the parsing is tested on
// its own). An Engine.IO packet is a type digit and its data; a Socket.IO packet is the data of an
// Engine.IO message: <type>[<attachments>-][<nsp>,][<ackId>][<JSON>].
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/socketio/NetworkDictionary.h"

namespace Quillmoor::Networking {

struct EngineIOHandshake {
    std::string sid;
    std::chrono::milliseconds pingInterval{25000};
    std::chrono::milliseconds pingTimeout{20000};
    std::size_t maxPayload = 1000000;
};

struct SocketIOPacket {
    enum class Type { Connect = 0, Disconnect = 1, Event = 2, Ack = 3, ConnectError = 4, BinaryEvent = 5, BinaryAck = 6 };
    Type type = Type::Event;
    std::string nsp = "/";
    std::optional<std::int64_t> ackId;
    // Absent for a packet without JSON.
    std::optional<Json> data;
};

namespace EngineIOPacket {
// The open packet's data (the JSON after "0"); nothing when it is not a usable handshake.
std::optional<EngineIOHandshake> ParseHandshake(std::string_view json);
// A polling body split on the record separator.
std::vector<std::string_view> SplitPayload(std::string_view body);
// Nothing for a packet that breaks the grammar or carries JSON that does not parse or fit its type.
std::optional<SocketIOPacket> ParseSocketIO(std::string_view text);
// "42[...]": an event of the default namespace, optionally asking for an ack.
std::string EncodeEvent(const Json& arrayWithName, std::optional<std::int64_t> ackId);
// "43<id>[...]".
std::string EncodeAck(std::int64_t ackId, const Json& args);
}  // namespace EngineIOPacket

}  // namespace Quillmoor::Networking

/*
 * Turns the text of Engine.IO and Socket.IO packets into checked structures, and builds the text
 * of outgoing events and acks. A polling body goes through SplitPayload first; the opening
 * packet's JSON then goes to ParseHandshake, and the data of message packets to ParseSocketIO.
 * Malformed input comes back as nullopt, because the JSON parser is told not to throw. The
 * functions share no state, so they can be called in any order.
 */
#include "plugins/socketio/client/EngineIOPacket.h"

#include "plugins/socketio/Tools.h"

namespace Quillmoor::Networking::EngineIOPacket {

std::optional<EngineIOHandshake> ParseHandshake(std::string_view json) {
    Json node = Json::parse(json, nullptr, false);
    if (node.is_discarded() || !node.is_object()) return std::nullopt;
    auto sid = node.find("sid");
    if (sid == node.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) return std::nullopt;
    EngineIOHandshake handshake;
    handshake.sid = sid->get<std::string>();
    auto millis = [&](const char* key, std::chrono::milliseconds& out) {
        auto found = node.find(key);
        // Only whole numbers from 1 to 3599999 are taken. With 0, 3600000, a negative number or a
        // string, the field keeps its default.
        if (found != node.end() && found->is_number_unsigned() && found->get<std::uint64_t>() > 0 && found->get<std::uint64_t>() < 3600000)
            out = std::chrono::milliseconds(found->get<std::uint64_t>());
    };
    millis("pingInterval", handshake.pingInterval);
    millis("pingTimeout", handshake.pingTimeout);
    auto maxPayload = node.find("maxPayload");
    // A limit under 64 is ignored and the default stays; one over 100000000 is cut to that value.
    if (maxPayload != node.end() && maxPayload->is_number_unsigned() && maxPayload->get<std::uint64_t>() >= 64)
        handshake.maxPayload = static_cast<std::size_t>(std::min<std::uint64_t>(maxPayload->get<std::uint64_t>(), 100000000));
    return handshake;
}

// The views point into the body, so its buffer must outlive them. "a", the separator and "b" give
// two packets; an empty body gives one empty packet, and so does a trailing separator.
std::vector<std::string_view> SplitPayload(std::string_view body) {
    std::vector<std::string_view> packets;
    std::size_t start = 0;
    for (;;) {
        auto end = body.find('\x1e', start);
        packets.push_back(body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return packets;
}

// Reads the fields strictly from left to right: 2/room,7["a"] gives type Event, nsp "/room", ackId
// 7 and data ["a"].
std::optional<SocketIOPacket> ParseSocketIO(std::string_view text) {
    if (text.empty() || text[0] < '0' || text[0] > '6') return std::nullopt;
    SocketIOPacket packet;
    packet.type = static_cast<SocketIOPacket::Type>(text[0] - '0');
    std::size_t i = 1;
    bool binary = packet.type == SocketIOPacket::Type::BinaryEvent || packet.type == SocketIOPacket::Type::BinaryAck;
    if (binary) {
        auto dash = text.find('-', i);
        // The attachment count must have one to six digits. It is checked and stepped over, not
        // stored.
        if (dash == std::string_view::npos || dash == i || dash - i > 6) return std::nullopt;
        for (std::size_t k = i; k < dash; ++k)
            if (text[k] < '0' || text[k] > '9') return std::nullopt;
        i = dash + 1;
    }
    if (i < text.size() && text[i] == '/') {
        auto comma = text.find(',', i);
        if (comma == std::string_view::npos) return std::nullopt;
        packet.nsp = std::string(text.substr(i, comma - i));
        i = comma + 1;
    }
    std::size_t digits = i;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits > i) {
        // Fifteen digits always fit in 64 bits, so stoll cannot throw for overflow.
        if (digits - i > 15) return std::nullopt;
        packet.ackId = std::stoll(std::string(text.substr(i, digits - i)));
        i = digits;
    }
    if (i < text.size()) {
        Json data = Json::parse(text.substr(i), nullptr, false);
        if (data.is_discarded()) return std::nullopt;
        packet.data = std::move(data);
    }
    using Type = SocketIOPacket::Type;
    const auto& data = packet.data;
    // Callers rely on these checks and read the data without testing it again: an event has a
    // non-empty array led by its name, an ack has both an id and an array.
    switch (packet.type) {
        case Type::Connect:
            if (data && !data->is_object()) return std::nullopt;
            break;
        case Type::Disconnect:
            break;
        case Type::Event:
        case Type::BinaryEvent:
            if (!data || !data->is_array() || data->empty() || !((*data)[0].is_string() || (*data)[0].is_number())) return std::nullopt;
            break;
        case Type::Ack:
        case Type::BinaryAck:
            if (!packet.ackId || !data || !data->is_array()) return std::nullopt;
            break;
        case Type::ConnectError:
            if (!data || !(data->is_object() || data->is_string())) return std::nullopt;
            break;
    }
    return packet;
}

std::string EncodeEvent(const Json& arrayWithName, std::optional<std::int64_t> ackId) {
    std::string text = "42";
    // The id sits directly before the JSON: ackId 7 with ["hi"] gives 427["hi"].
    if (ackId) text += std::to_string(*ackId);
    text += Tools::Dump(arrayWithName);
    return text;
}

// Anything but an array is answered as [], since the ack grammar needs an array.
std::string EncodeAck(std::int64_t ackId, const Json& args) { return "43" + std::to_string(ackId) + Tools::Dump(args.is_array() ? args : Json::array()); }

}  // namespace Quillmoor::Networking::EngineIOPacket

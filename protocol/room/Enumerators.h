// The enumerations of the networking layer. On the wire an enumeration always travels as its value
// name, never as its number; NameOf and ParseEnum are the two directions (ParseEnum is exact and
// case-sensitive: "syncData" is not a GameplayEventType).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Quillmoor::Networking {

enum class LogLevel : std::int32_t { Error = 0, Warning = 1, Debug = 2, Verbose = 3 };
enum class LogType : std::int32_t { Unknown = 0, Console = 1, File = 2 };
enum class SerializationToolType : std::int32_t { Unknown = 0, BasicJson = 1, FullJson = 2 };
enum class ConnectionState : std::int32_t { Unknown = 0, Disconnected = 1, Connecting = 2, Connected = 3, JoiningRoom = 4, JoinedRoom = 5 };
enum class ServerType : std::int32_t { Local = 0, Development = 1, Staging = 2, Production = 3 };
enum class NetworkEventType : std::int32_t {
    GameplayEvent = 0, Connect = 1, Disconnect = 2, FindAndJoinRoom = 3, FindRooms = 4, JoinRoom = 5,
    JoinRoomFailed = 6, HostRoom = 7, LeaveRoom = 8, JoinedRoom = 9, LeftRoom = 10, SetRoomJoinStatus = 11,
};
enum class GameplayEventType : std::int32_t {
    Unknown = 0, PlayerJoined = 1, PlayerDisconnected = 2, GetConfig = 3, PlayersUpdated = 4, SyncData = 5, RoomParameters = 6,
};
enum class EventTargetType : std::int32_t { All = 0, Others = 1, Target = 2, Local = 3 };
// The transport a host entry connects with.
enum class TransportType : std::int32_t { Polling = 0, WebSocket = 1 };
// Verbosity of the Socket.IO client's own log.
enum class ClientLogLevel : std::int32_t { All = 0, Information = 1, Warning = 2, Error = 3, Exception = 4, None = 5 };

// The value names of each enumeration, in value order; specialised below for every enumeration.
template <class E> struct EnumNames;

#define QUILLMOOR_ENUM_NAMES(E, ...)                                       \
    template <> struct EnumNames<E> {                                      \
        static constexpr auto names = std::to_array<std::string_view>({__VA_ARGS__}); \
    }
QUILLMOOR_ENUM_NAMES(LogLevel, "Error", "Warning", "Debug", "Verbose");
QUILLMOOR_ENUM_NAMES(LogType, "Unknown", "Console", "File");
QUILLMOOR_ENUM_NAMES(SerializationToolType, "Unknown", "BasicJson", "FullJson");
QUILLMOOR_ENUM_NAMES(ConnectionState, "Unknown", "Disconnected", "Connecting", "Connected", "JoiningRoom", "JoinedRoom");
QUILLMOOR_ENUM_NAMES(ServerType, "Local", "Development", "Staging", "Production");
QUILLMOOR_ENUM_NAMES(NetworkEventType, "GameplayEvent", "Connect", "Disconnect", "FindAndJoinRoom", "FindRooms", "JoinRoom",
                     "JoinRoomFailed", "HostRoom", "LeaveRoom", "JoinedRoom", "LeftRoom", "SetRoomJoinStatus");
QUILLMOOR_ENUM_NAMES(GameplayEventType, "Unknown", "PlayerJoined", "PlayerDisconnected", "GetConfig", "PlayersUpdated", "SyncData",
                     "RoomParameters");
QUILLMOOR_ENUM_NAMES(EventTargetType, "All", "Others", "Target", "Local");
QUILLMOOR_ENUM_NAMES(TransportType, "Polling", "WebSocket");
QUILLMOOR_ENUM_NAMES(ClientLogLevel, "All", "Information", "Warning", "Error", "Exception", "None");
#undef QUILLMOOR_ENUM_NAMES

template <class E>
concept NamedEnum = requires { EnumNames<E>::names; };

// The value's name; a value outside the enumeration gives its number as text.
template <NamedEnum E> std::string NameOf(E value) {
    auto index = static_cast<std::size_t>(value);
    if (index < EnumNames<E>::names.size()) return std::string(EnumNames<E>::names[index]);
    return std::to_string(static_cast<std::int32_t>(value));
}

// The value whose name equals `text` exactly; nothing for any other text.
template <NamedEnum E> std::optional<E> ParseEnum(std::string_view text) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace Quillmoor::Networking

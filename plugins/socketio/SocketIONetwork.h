// The real-time link to the room server: connects, enters and leaves rooms, and carries gameplay
// events as typed envelopes. It knows nothing of the battle.
//
// Every operation checks the connection state first and does nothing in any other state. Server
// events are taken only in the state that expects them, and each is validated before anything
// changes: one that does not parse or decipher is dropped with one log line. Everything here runs on
// the main thread: the client's callbacks are delivered by Update, once per frame. Emits are
// encoded here and handed, with the connection they go out on, to the ThreadRunner, which sends
// them in order.
//
// With the host's `reconnection` on, a lost connection raises DisconnectedEvent and goes back to
// Connecting while the client reconnects by itself; ConnectedEvent follows when it is back. A
// player who was in a room the server keeps a seat in ("Seat", in a started match) goes straight
// back to it: "ReturnToRoom" leaves before ConnectedEvent is raised, the state is JoiningRoom, and
// the server's "JoinedRoom" (then the gameplay events missed meanwhile) or "JoinRoomFailed" follow
// as for any join. With reconnection off, or after Disconnect or ForceDisconnect, the state is
// Disconnected and a new Connect builds a new client.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "plugins/socketio/GameEvent.h"
#include "plugins/socketio/IGameplayEventHandle.h"
#include "plugins/socketio/Logger.h"
#include "plugins/socketio/NetworkDictionary.h"
#include "plugins/socketio/ServerData.h"
#include "plugins/socketio/ThreadRunner.h"
#include "plugins/socketio/Tools.h"
#include "plugins/socketio/client/SocketIOClient.h"
#include "protocol/room/ClientGameplayEvent.h"
#include "protocol/room/Enumerators.h"
#include "protocol/room/PlayerConfig.h"
#include "protocol/room/RoomConfig.h"
#include "protocol/room/RoomInfo.h"
#include "protocol/room/RoomSeatData.h"

namespace Quillmoor::Networking {

class SocketIONetwork {
public:
    // The process-wide network, made (and started from "Data/ServerData") on first use. Other
    // instances are independent networks with a worker of their own (tests, tools).
    static SocketIONetwork& Instance();

    SocketIONetwork();
    // Disconnect, then the worker's Dispose (the single worker's only for the single network).
    ~SocketIONetwork();
    SocketIONetwork(const SocketIONetwork&) = delete;
    SocketIONetwork& operator=(const SocketIONetwork&) = delete;

    engine::Event<> ConnectedEvent;
    engine::Event<> DisconnectedEvent;
    engine::Event<const GameEvent&> GameEventReceivedEvent;
    engine::Event<const std::vector<RoomInfo>&> RoomsFoundEvent;
    engine::Event<const std::string&> FailedToJoinRoomEvent;
    engine::Event<const RoomInfo&> JoinedRoomEvent;
    engine::Event<> RoomLeftEvent;

    // Start-up: the settings (from "Data/ServerData", with LANEFALL_ROOM_SERVER_URL applied), the
    // logger's level, output and file, the worker; state Disconnected.
    void Start();
    void Start(ServerData serverData);
    // Delivers what the client received since the last frame.
    void Update();

    ConnectionState GetConnectionState() const { return _connectionState; }
    const ServerData& GetServerData() const { return _serverData; }
    const ServerData::HostInfo& CurrentHost() const { return _currentHost; }
    // The seat the server keeps for this client in its current room, once it has said so.
    const std::optional<RoomSeatData>& Seat() const { return _seat; }

    void Connect();
    void Disconnect();
    void ForceDisconnect();
    void HostRoom(const RoomConfig& roomConfig, const PlayerConfig& playerConfig);
    void FindAndJoinRoom(const RoomConfig& roomConfig, const PlayerConfig& config);
    void JoinRoom(std::int64_t serverId, const std::string& password, const PlayerConfig& playerConfig);
    void LeaveRoom();
    void FindRooms();
    void SetRoomJoinStatus(std::int64_t serverId, const std::string& userId, bool status);

    // Room parameters (a NetworkDictionary) always go as FullJson, anything else in the settings'
    // flavour.
    template <class T> void SendGameplayMessage(const ClientGameplayEvent<T>& gameplayEvent) {
        SerializationToolType tool = std::is_same_v<T, NetworkDictionary> ? SerializationToolType::FullJson : _serverData.serializationTool;
        SendMessage(NetworkEventType::GameplayEvent, gameplayEvent.GetNetworked(), tool);
    }
    // The one emit path, in Connected or JoinedRoom: the JSON (enciphered when the host says so)
    // is made now; the worker only sends it.
    template <class T> void SendMessage(NetworkEventType eventType, const T& data, SerializationToolType serializationTool) {
        if (_connectionState != ConnectionState::Connected && _connectionState != ConnectionState::JoinedRoom) return;
        Emit(EventName(eventType), Tools::Serialize(data, serializationTool));
    }
    // Deciphers when the host has encryption, then reads a T; throws when either fails.
    template <class T> T ParseData(std::string_view data, SerializationToolType serializationTool) const {
        if (_currentHost.encryption) return Tools::Deserialize<T>(Tools::Decrypt(data), serializationTool);
        return Tools::Deserialize<T>(data, serializationTool);
    }

    void RegisterHandler(IGameplayEventHandle* handle);
    void UnregisterHandler(IGameplayEventHandle* handle);
    void ExecuteGameplayEventHandlers(const GameEvent& gameEvent);
    // Raises GameEventReceivedEvent as if the event had come in; the handles are not called.
    void ThrowFakeGameEvent(const GameEvent& gameEvent);

    // Drops the transport as a network failure would (tests, the debug menu): with reconnection on,
    // the client comes back by itself.
    void SimulateConnectionLoss();

    // The worker the emits go through.
    const std::shared_ptr<ThreadRunner>& Runner() const { return _threadRunner; }
    // The Socket.IO event name of a value: its name, lower-cased for Connect and Disconnect.
    static std::string EventName(NetworkEventType eventType);

private:
    void Emit(std::string eventName, std::string json);
    void ConnectEventHandler();
    void DisconnectEventHandler(const std::string& reason, bool willReconnect);
    void ErrorEventHandler(const Json& details, bool willReconnect);
    void JoinedRoomEventHandler(const Json& args);
    void LeftRoomEventHandler(const Json& args);
    void GameplayEventHandler(const Json& args);
    void FindRoomsEventHandler(const Json& args);
    void JoinRoomFailedEventHandler(const Json& args);
    void SeatEventHandler(const Json& args);
    // The connection is lost and the client is on its way back.
    void ConnectionLost();
    void RaiseDisconnectedOnce();

    std::shared_ptr<SocketIOClient> _socketManager;
    ServerData _serverData;
    ServerData::HostInfo _currentHost;
    std::shared_ptr<ThreadRunner> _threadRunner;
    std::vector<IGameplayEventHandle*> _gameplayEventHandlers;
    ConnectionState _connectionState = ConnectionState::Unknown;
    // DisconnectedEvent was raised for the current connection already.
    bool _disconnectRaised = false;
    // The seat the server keeps in the current room, and the gameplay events received there since
    // the first "JoinedRoom" (a return goes on counting).
    std::optional<RoomSeatData> _seat;
    std::int64_t _receivedInRoom = 0;
    // Lost while in a room with a seat: return to it once connected again.
    bool _returnPending = false;
    bool _returning = false;
};

}  // namespace Quillmoor::Networking

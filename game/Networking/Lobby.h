// The room client in the game's words: room and player records made from the game's users, the
// room's parameters as last received or set, and the server's whole player lists turned into
// joined and left notifications. Owned by the matchmaker for one search and match.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/Model/User.h"
#include "plugins/socketio/SocketIONetwork.h"
#include "protocol/room/PlayerDisconnectedData.h"
#include "protocol/room/PlayerJoinedData.h"
#include "protocol/room/SyncData.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall::Networking {

namespace Net = ::Quillmoor::Networking;

class Lobby {
public:
    explicit Lobby(Net::SocketIONetwork& socketNetwork);
    ~Lobby();
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    engine::Event<> ConnectedEvent;
    // The connection is gone (with reconnection on, the client is on its way back).
    engine::Event<> DisconnectedEvent;
    engine::Event<const std::vector<Net::RoomInfo>&> RoomListUpdatedEvent;
    engine::Event<> JoinedRoomEvent;
    engine::Event<const std::string&> FailedToJoinRoomEvent;
    engine::Event<const Net::PlayerJoinedData&> PlayerJoinedRoomEvent;
    engine::Event<const Net::PlayerDisconnectedData&> PlayerLeftRoomEvent;
    engine::Event<> RoomParametersUpdatedEvent;
    engine::Event<const Net::GameEvent&> GameEventReceivedEvent;

    Net::NetworkDictionary RoomParameters;
    Net::RoomInfo CurrentRoom;

    // Delivers what the network received since the last frame.
    void Update() { _socketNetwork.Update(); }
    void Connect() { _socketNetwork.Connect(); }
    void Disconnect() { _socketNetwork.Disconnect(); }
    void CreateRoom(const User& user);
    // -1 asks the server to find or make a room.
    void JoinRoom(const User& user, std::int64_t roomId);
    void LeaveRoom() { _socketNetwork.LeaveRoom(); }
    void FindRooms() { _socketNetwork.FindRooms(); }
    void LockRoom(std::int64_t roomId, const std::string& userId) { _socketNetwork.SetRoomJoinStatus(roomId, userId, true); }
    // Sets the key and sends the whole map to the room.
    void SetRoomParameter(const std::string& key, const Net::Json& value);
    // A text parameter; false when the key is absent or not a text.
    bool TryGetRoomParameter(const std::string& key, std::string& result) const;
    template <class T> void SendSyncDataEvent(const T& data, const std::string& dataType, Net::EventTargetType eventTargetType) {
        Net::ClientGameplayEvent<Net::SyncData<T>> event;
        event.type = Net::GameplayEventType::SyncData;
        event.dataType = dataType;
        event.data.target = Net::NameOf(eventTargetType);
        event.data.data = data;
        _socketNetwork.SendGameplayMessage(event);
    }
    Net::ConnectionState State() const { return _socketNetwork.GetConnectionState(); }
    Net::SocketIONetwork& Network() { return _socketNetwork; }
    // Unsubscribes, then drops the connection at once.
    void Dispose();

    static Net::RoomConfig StandardRoomConfig();
    static Net::PlayerConfig PlayerConfigOf(const User& user);

private:
    void GameplayEventHandler(const Net::GameEvent& gameEvent);
    void PlayersUpdated(const Net::GameEvent& gameEvent);

    Net::SocketIONetwork& _socketNetwork;
    std::vector<std::int32_t> _joinedPlayers;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Quillmoor::Lanefall::Networking

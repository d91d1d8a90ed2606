/*
 * Stands between the socket network and the game: it passes the network's events on as its own and
 * turns the calls to create or join a room into requests. It keeps the current room, the room
 * parameters and the ids of the players it has announced. Game events go through one handler,
 * which updates that state and raises the specific events before passing the event on.
 */
#include "game/Networking/Lobby.h"

#include <algorithm>

#include "protocol/room/PlayersUpdatedData.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall::Networking {

using Net::GameplayEventType;

// The handlers capture this, so the subscriptions are kept in a member and must not outlive the
// lobby.
Lobby::Lobby(Net::SocketIONetwork& socketNetwork) : _socketNetwork(socketNetwork) {
    _subscriptions.push_back(_socketNetwork.ConnectedEvent.Subscribe([this] { ConnectedEvent.Raise(); }));
    _subscriptions.push_back(_socketNetwork.DisconnectedEvent.Subscribe([this] { DisconnectedEvent.Raise(); }));
    _subscriptions.push_back(_socketNetwork.RoomsFoundEvent.Subscribe([this](const std::vector<Net::RoomInfo>& rooms) { RoomListUpdatedEvent.Raise(rooms); }));
    _subscriptions.push_back(_socketNetwork.FailedToJoinRoomEvent.Subscribe([this](const std::string& reason) {
        engine::Log::Warning("the room server refused the join: " + reason);
        FailedToJoinRoomEvent.Raise(reason);
    }));
    _subscriptions.push_back(_socketNetwork.JoinedRoomEvent.Subscribe([this](const Net::RoomInfo& room) {
        // Stored before the event is raised, so that listeners already see the new room; its id
        // also goes into later player-joined events.
        CurrentRoom = room;
        JoinedRoomEvent.Raise();
    }));
    _subscriptions.push_back(_socketNetwork.GameEventReceivedEvent.Subscribe([this](const Net::GameEvent& e) { GameplayEventHandler(e); }));
}

Lobby::~Lobby() = default;

Net::RoomConfig Lobby::StandardRoomConfig() {
    Net::RoomConfig config;
    config.type = "Development";
    config.password = "";
    config.private_ = false;
    return config;
}

Net::PlayerConfig Lobby::PlayerConfigOf(const User& user) {
    Net::PlayerConfig config;
    config.userId = user.Id;
    config.name = user.NameTag;
    return config;
}

void Lobby::CreateRoom(const User& user) { _socketNetwork.HostRoom(StandardRoomConfig(), PlayerConfigOf(user)); }

void Lobby::JoinRoom(const User& user, std::int64_t roomId) {
    // A room id of -1 means no particular room: the network is asked to find one that fits the
    // standard settings.
    if (roomId == -1) _socketNetwork.FindAndJoinRoom(StandardRoomConfig(), PlayerConfigOf(user));
    else _socketNetwork.JoinRoom(roomId, "", PlayerConfigOf(user));
}

void Lobby::SetRoomParameter(const std::string& key, const Net::Json& value) {
    RoomParameters[key] = value;
    Net::ClientGameplayEvent<Net::NetworkDictionary> event;
    event.type = GameplayEventType::RoomParameters;
    // Sends the whole dictionary, not just the changed key, because a receiver replaces its own
    // copy with what arrives.
    event.data = RoomParameters;
    _socketNetwork.SendGameplayMessage(event);
}

bool Lobby::TryGetRoomParameter(const std::string& key, std::string& result) const {
    auto it = RoomParameters.find(key);
    // A value that is present but not a string counts as missing, and result is then cleared so
    // that no old text remains in it.
    if (it == RoomParameters.end() || !it->second.is_string()) {
        result.clear();
        return false;
    }
    result = it->second.get<std::string>();
    return true;
}

void Lobby::Dispose() {
    // Subscriptions go first, so that events raised while disconnecting no longer reach this
    // lobby's handlers.
    _subscriptions.clear();
    _socketNetwork.ForceDisconnect();
}

// A payload that does not read as its kind's record is dropped before anything changes.
void Lobby::GameplayEventHandler(const Net::GameEvent& gameEvent) {
    try {
        if (gameEvent.type == GameplayEventType::PlayersUpdated) {
            PlayersUpdated(gameEvent);
        } else if (gameEvent.type == GameplayEventType::RoomParameters) {
            RoomParameters = gameEvent.GetRoomParameters();
            RoomParametersUpdatedEvent.Raise();
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("room event ") + Net::NameOf(gameEvent.type) + " ignored: " + e.what());
        // Returning here also keeps the unreadable event from the general listeners below.
        return;
    }
    GameEventReceivedEvent.Raise(gameEvent);
}

// Compares the full player list with the ids already announced. With 1 and 2 known and 2 and 3
// listed, it raises joined for 3 and then left for 1. Sending the same list again raises nothing.
void Lobby::PlayersUpdated(const Net::GameEvent& gameEvent) {
    const auto& listed = gameEvent.GetGameData<Net::PlayersUpdatedData>(Net::SerializationToolType::BasicJson).players;
    for (const Net::PlayerData& player : listed) {
        if (std::find(_joinedPlayers.begin(), _joinedPlayers.end(), player.id) != _joinedPlayers.end()) continue;
        _joinedPlayers.push_back(player.id);
        PlayerJoinedRoomEvent.Raise(Net::PlayerJoinedData{player.id, player.isMaster, player.config, CurrentRoom.id});
    }
    // The index moves on only when a player stays, since erasing shifts the next id into the
    // current place.
    for (std::size_t i = 0; i < _joinedPlayers.size();) {
        const std::int32_t id = _joinedPlayers[i];
        bool present = std::any_of(listed.begin(), listed.end(), [id](const Net::PlayerData& p) { return p.id == id; });
        if (present) {
            ++i;
            continue;
        }
        _joinedPlayers.erase(_joinedPlayers.begin() + static_cast<std::ptrdiff_t>(i));
        PlayerLeftRoomEvent.Raise(Net::PlayerDisconnectedData{id});
    }
}

}  // namespace Quillmoor::Lanefall::Networking

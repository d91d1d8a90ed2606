// One search for an opponent and the room of the match that follows: connect, look at the open
// rooms, join one (or have the server find one), wait until the room is full, learn who is the
// network master, and register the match with the battle. A search that has not filled a room
// within its time-out ends, whether the server never answered, refused the join or nobody came.
// During the match it watches the room: an opponent who leaves ends the game for the one who
// stays, and a lost connection is given the seat's grace window to come back before the match is
// called off. Owned by the online mode; owns its lobby.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Gameplay/BattleContext.h"
#include "game/Model/User.h"
#include "game/Networking/Lobby.h"
#include "game/Settings/Constants.h"
#include "engine/core/Event.h"

namespace Quillmoor::Lanefall::Networking {

class Matchmaker {
public:
    Matchmaker(Net::SocketIONetwork& network, BattleContextPtr battle, float timeToCloseEmptyRoom = Constants::TimeToCloseEmptyRoom);
    ~Matchmaker();
    Matchmaker(const Matchmaker&) = delete;
    Matchmaker& operator=(const Matchmaker&) = delete;

    // The search ended without a match (time-out or cancel).
    engine::Event<> MatchNotFoundEvent;
    engine::Event<> RoomParametersUpdatedEvent;
    engine::Event<const Net::GameEvent&> GameEventReceivedEvent;
    // The room connection of a registered match is gone for good.
    engine::Event<> ConnectionLostEvent;
    // The opponent's connection dropped (false) or came back within its grace window (true).
    engine::Event<bool> OpponentConnectionEvent;

    void FindMatch();
    // Delivers the network's events and runs the time-outs; once per frame with its frame time.
    void Update(float deltaTime);
    void Cancel();
    // Leaves the room and closes the connection; the same as Dispose.
    void EndMatch();
    void Dispose();

    bool Canceled = false;
    // None once disposed.
    Lobby* GetLobby() const { return _disposed ? nullptr : _lobby.get(); }
    const std::vector<User>& JoinedUsers() const { return _joinedUsers; }
    // Seconds the room still has to fill.
    float TimeToCloseEmptyRoom() const { return _timeToCloseEmptyRoom; }
    // The local connection dropped during the match and is on its way back.
    bool Returning() const { return _returnTimer > 0; }

private:
    User& LocalUser() const;
    bool MatchInPlay() const;
    void ConnectedEventHandler();
    void RoomListUpdatedEventHandler(const std::vector<Net::RoomInfo>& rooms);
    void PlayerJoinedRoomEventHandler(const Net::PlayerJoinedData& data);
    void PlayerLeftRoomEventHandler(const Net::PlayerDisconnectedData& data);
    void DisconnectedEventHandler();
    void FailedToJoinRoomEventHandler();
    void GameEventHandler(const Net::GameEvent& gameEvent);
    // The room is full: the one place where the opponent is known to have come.
    void OpponentFound();
    void EndSearch();
    void ConnectionGone();

    BattleContextPtr _battle;
    std::unique_ptr<Lobby> _lobby;
    bool _disposed = false;
    std::vector<engine::Subscription> _subscriptions;
    std::vector<User> _joinedUsers;
    bool _searching = false;
    bool _joinedRoom = false;
    bool _matched = false;
    float _timeToCloseEmptyRoom;
    bool _matchingEnded = false;
    // Seconds left for a dropped connection to be back in the room; 0 when it is not away.
    float _returnTimer = 0;
};

}  // namespace Quillmoor::Lanefall::Networking

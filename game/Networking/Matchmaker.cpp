/*
 * Drives one search and its match from the lobby's events: a connection leads to a room list, the
 * list to a join, and the players who come are recorded until the room reaches its full size and
 * the match is registered. The events arrive while Update polls the lobby, so a handler may end
 * the match in the middle of a frame. The flags _joinedRoom, _matched and _matchingEnded keep late
 * events from repeating a finished step. From then on a leave or a lost connection counts only
 * while MatchInPlay holds. Dispose ends it all, and a second call does nothing.
 */
#include "game/Networking/Matchmaker.h"

#include <algorithm>

#include "game/Gameplay/Controllers/BattleController.h"
#include "game/Gameplay/Controllers/ModesController.h"
#include "game/Gameplay/Controllers/PlayerController.h"
#include "game/Gameplay/Objects/Modes/ModeBase.h"
#include "game/Managers/Interfaces/IGameplayManager.h"
#include "game/Managers/Interfaces/INotificationsManager.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall::Networking {

namespace {
// A return is given the seat's grace window and a little more for the server's answer.
constexpr float kReturnMargin = 5.0f;
// Used when the network holds no seat to read the grace seconds from.
constexpr float kDefaultGrace = 20.0f;
}  // namespace

// The lobby keeps a reference to the network, and the destructor still leaves the room through it,
// so the network must outlive this object.
Matchmaker::Matchmaker(Net::SocketIONetwork& network, BattleContextPtr battle, float timeToCloseEmptyRoom)
    : _battle(RequireBattleContext(battle)), _lobby(std::make_unique<Lobby>(network)), _timeToCloseEmptyRoom(timeToCloseEmptyRoom) {
    Lobby& lobby = *_lobby;
    _subscriptions.push_back(lobby.ConnectedEvent.Subscribe([this] { ConnectedEventHandler(); }));
    _subscriptions.push_back(lobby.DisconnectedEvent.Subscribe([this] { DisconnectedEventHandler(); }));
    _subscriptions.push_back(lobby.RoomListUpdatedEvent.Subscribe([this](const std::vector<Net::RoomInfo>& r) { RoomListUpdatedEventHandler(r); }));
    // Raised for the first join and again when a dropped connection is back in its seat, so it
    // also stops the return clock.
    _subscriptions.push_back(lobby.JoinedRoomEvent.Subscribe([this] {
        _joinedRoom = true;
        _returnTimer = 0;
    }));
    _subscriptions.push_back(lobby.FailedToJoinRoomEvent.Subscribe([this](const std::string&) { FailedToJoinRoomEventHandler(); }));
    _subscriptions.push_back(lobby.PlayerJoinedRoomEvent.Subscribe([this](const Net::PlayerJoinedData& d) { PlayerJoinedRoomEventHandler(d); }));
    _subscriptions.push_back(lobby.PlayerLeftRoomEvent.Subscribe([this](const Net::PlayerDisconnectedData& d) { PlayerLeftRoomEventHandler(d); }));
    _subscriptions.push_back(lobby.RoomParametersUpdatedEvent.Subscribe([this] { RoomParametersUpdatedEvent.Raise(); }));
    _subscriptions.push_back(lobby.GameEventReceivedEvent.Subscribe([this](const Net::GameEvent& e) { GameEventHandler(e); }));
}

Matchmaker::~Matchmaker() { Dispose(); }

User& Matchmaker::LocalUser() const { return _battle->players->User(); }

// Needs a full room, a match that has not ended and gameplay that has started. The handlers for
// leaves and lost connections ask here first, so the same event during the search or after the end
// changes nothing.
bool Matchmaker::MatchInPlay() const {
    auto match = _battle->battle ? _battle->battle->CurrentMatch() : nullptr;
    return _matched && match && match->Status != Common::MatchStatusType::Ended && _battle->gameplay->GamePlayStarted();
}

// Only connects; the later steps follow from events delivered by Update, which also counts down
// the time-out from here on.
void Matchmaker::FindMatch() {
    _searching = true;
    _lobby->Connect();
}

void Matchmaker::Update(float deltaTime) {
    if (_disposed) return;
    _lobby->Update();
    // Delivering the events can run a handler that disposes this object, and the clocks below must
    // not run after that.
    if (_disposed) return;
    // The clock runs from the start of the search, so a server that never answers or refuses the
    // join ends it as surely as a room nobody else comes to.
    if (_searching && !_matchingEnded && !_matched) {
        // With 10 seconds left and frames of 0.5, the twentieth frame reaches 0 and ends the
        // search. Once the room is full the clock stands still.
        _timeToCloseEmptyRoom -= deltaTime;
        if (_timeToCloseEmptyRoom <= 0) {
            engine::Log::Warning(_joinedRoom ? "nobody came to the room in time: the search ends" : "no room could be joined in time: the search ends");
            EndSearch();
            return;
        }
    }
    // Zero means no return is awaited, so a clock that has run out is not counted or reported
    // again.
    if (_returnTimer > 0) {
        _returnTimer -= deltaTime;
        if (_returnTimer <= 0) {
            engine::Log::Warning("the room connection did not come back within the seat's grace window");
            ConnectionGone();
        }
    }
}

// The flags are set before the event, so a listener already sees Canceled, and a connection or
// room list that comes later no longer leads to a join.
void Matchmaker::EndSearch() {
    Canceled = true;
    _matchingEnded = true;
    MatchNotFoundEvent.Raise();
}

void Matchmaker::Cancel() { EndSearch(); }

void Matchmaker::ConnectedEventHandler() {
    // A connection that comes back during the match is on its way to the kept seat.
    if (_joinedRoom || _matched || _matchingEnded) return;
    _lobby->FindRooms();
}

// Takes the first room that has not started and has a free place: one with 1 of 2 connections is
// taken, one with 2 of 2 is passed over. With no such room, -1 goes out as the id.
void Matchmaker::RoomListUpdatedEventHandler(const std::vector<Net::RoomInfo>& rooms) {
    if (_joinedRoom || _matchingEnded) return;
    auto open = std::find_if(rooms.begin(), rooms.end(), [](const Net::RoomInfo& r) { return !r.isStarted && r.connected < r.maxConnections; });
    _lobby->JoinRoom(LocalUser(), open != rooms.end() ? open->id : -1);
}

void Matchmaker::PlayerJoinedRoomEventHandler(const Net::PlayerJoinedData& data) {
    if (_matched) return;
    User& local = LocalUser();
    if (data.config.userId != local.Id) {
        User user;
        user.Id = data.config.userId;
        user.NameTag = data.config.name;
        user.IsNetworkMaster = data.isMaster;
        user.NetworkId = data.id;
        _joinedUsers.push_back(std::move(user));
    } else {
        // The flags go onto the local user before it is copied into the list, because
        // OpponentFound searches the copies for the master and for the player who is not local.
        local.IsNetworkMaster = data.isMaster;
        local.IsLocalUser = true;
        local.NetworkId = data.id;
        _joinedUsers.push_back(local);
    }
    // With a maxConnections of 2, the second recorded player completes the room.
    if (static_cast<std::int32_t>(_joinedUsers.size()) == _lobby->CurrentRoom.maxConnections) OpponentFound();
}

void Matchmaker::OpponentFound() {
    // Set first: it stops the search clock and makes later join notices return at once, so the
    // list given to the battle stays as it is and the match is registered once.
    _matched = true;
    User& local = LocalUser();
    // One device alone sends the lock, the one that is network master.
    if (local.IsNetworkMaster) _lobby->LockRoom(_lobby->CurrentRoom.id, local.Id);
    auto creator = std::find_if(_joinedUsers.begin(), _joinedUsers.end(), [](const User& u) { return u.IsNetworkMaster; });
    std::string creatorId = creator != _joinedUsers.end() ? creator->Id : std::string();
    engine::Log::Info("an opponent was found in room " + std::to_string(_lobby->CurrentRoom.id));
    // Heard only while the window is in the background (the player went elsewhere during the search).
    if (_battle->notifications) {
        auto opponent = std::find_if(_joinedUsers.begin(), _joinedUsers.end(), [](const User& u) { return !u.IsLocalUser; });
        if (opponent != _joinedUsers.end()) _battle->notifications->NotifyOpponentFound(opponent->NameTag);
    }
    _battle->battle->RegisterMatch(creatorId, _joinedUsers);
}

void Matchmaker::PlayerLeftRoomEventHandler(const Net::PlayerDisconnectedData& data) {
    // Before the match, and once it is over (the 5-second end included), a leave changes nothing.
    if (!MatchInPlay()) return;
    auto mode = _battle->modes ? _battle->modes->CurrentMode() : nullptr;
    // The battle never began on this device: nothing to win, no temple to touch.
    if (!mode || !mode->ModeStarted()) {
        engine::Log::Warning("the opponent left before the battle was set up: the match is called off");
        _battle->gameplay->EndGame(Constants::UnknownUserId, Common::MatchEndType::Canceled);
        return;
    }
    // The first recorded player whose network id is not the leaver's wins: with ids 1 and 2, a
    // leave by 2 makes player 1 the winner.
    auto winner = std::find_if(_joinedUsers.begin(), _joinedUsers.end(), [&data](const User& u) { return u.NetworkId != data.id; });
    if (winner == _joinedUsers.end()) return;
    engine::Log::Info("the opponent left the room: " + winner->Id + " wins");
    _battle->gameplay->EndGame(winner->Id, winner->Id == LocalUser().Id ? Common::MatchEndType::Win : Common::MatchEndType::Lose);
}

void Matchmaker::DisconnectedEventHandler() {
    if (!MatchInPlay()) return;
    // A state of Disconnected means no way back is under way, so the loss is reported at once;
    // otherwise the return clock starts.
    if (_lobby->State() == Net::ConnectionState::Disconnected) {
        ConnectionGone();
        return;
    }
    const auto& seat = _lobby->Network().Seat();
    // A seat with 30 grace seconds gives 35 seconds to come back; without a seat it is 20 + 5 =
    // 25.
    _returnTimer = (seat ? static_cast<float>(seat->graceSeconds) : kDefaultGrace) + kReturnMargin;
    engine::Log::Warning("the room connection dropped: on the way back to the seat");
}

// During the search a refused join is left to the time-out. Once matched, it means that the way
// back to the seat has failed.
void Matchmaker::FailedToJoinRoomEventHandler() {
    if (_matched) ConnectionGone();
}

void Matchmaker::ConnectionGone() {
    // Cleared before the event, so listeners no longer see Returning as true and Update does not
    // report the same loss again.
    _returnTimer = 0;
    if (MatchInPlay()) ConnectionLostEvent.Raise();
}

// Type and dataType must both fit before the opponent's state is reported. The event is passed on
// in either case, these two kinds included.
void Matchmaker::GameEventHandler(const Net::GameEvent& gameEvent) {
    if (gameEvent.dataType == "Reconnecting" && gameEvent.type == Net::GameplayEventType::PlayerDisconnected) OpponentConnectionEvent.Raise(false);
    else if (gameEvent.dataType == "Returned" && gameEvent.type == Net::GameplayEventType::PlayerJoined) OpponentConnectionEvent.Raise(true);
    GameEventReceivedEvent.Raise(gameEvent);
}

void Matchmaker::EndMatch() { Dispose(); }

void Matchmaker::Dispose() {
    if (_disposed) return;
    // Set before the calls below, so a Dispose reached again through one of them returns at once.
    // The subscriptions go next, so that leaving and disconnecting do not call back into the
    // handlers here.
    _disposed = true;
    _subscriptions.clear();
    // The lobby object itself stays until the matchmaker goes: the end of a match often runs inside
    // one of the lobby's own events (the opponent's leave), which must not be freed under it.
    _lobby->LeaveRoom();
    _lobby->Disconnect();
    _lobby->Dispose();
}

}  // namespace Quillmoor::Lanefall::Networking

/*
 * Drives one Socket.IO client through a small state machine: calls from the game send a request
 * and move the state on, and the client's callbacks, polled by Update, confirm or undo that move
 * and raise the public events. Outgoing records pass through SendMessage, where the state is
 * checked, and Emit, where the text is enciphered and queued. Incoming text is checked and parsed
 * before a new state or an event follows from it. Three fields, _seat, _returnPending and
 * _returning, carry a player's place in a room across a lost connection. Start must run before
 * Connect, which works only from Disconnected.
 */
#include "plugins/socketio/SocketIONetwork.h"

#include <algorithm>
#include <exception>

#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "protocol/room/FindAndJoinRoomData.h"
#include "protocol/room/HostRoomData.h"
#include "protocol/room/JoinRoomData.h"
#include "protocol/room/NetworkGameEvent.h"
#include "protocol/room/ReturnToRoomData.h"
#include "protocol/room/SetRoomJoinStatusData.h"

namespace Quillmoor::Networking {

namespace {
// Rests on the order in which ConnectionState declares its values, so a state added there must
// stand on the right side of Connecting.
bool AtLeastConnecting(ConnectionState state) { return state >= ConnectionState::Connecting; }

// The one text argument of a server event, or nothing (logged) for anything else.
const std::string* TextArgument(const Json& args, std::size_t index, const char* event) {
    if (args.is_array() && args.size() > index && args[index].is_string()) return &args[index].get_ref<const std::string&>();
    Logger::Error(std::string("[SocketIONetwork] ") + event + " ignored: expected a text argument");
    return nullptr;
}
}  // namespace

namespace {
// The process-wide network; it lives to the end of the process, as the layer's single object does.
SocketIONetwork* g_instance = nullptr;
}  // namespace

SocketIONetwork& SocketIONetwork::Instance() {
    static SocketIONetwork* instance = [] {
        // Set before Start runs, because Start compares this with g_instance to choose between the
        // shared worker and one of its own.
        g_instance = new SocketIONetwork();
        g_instance->Start();
        return g_instance;
    }();
    return *instance;
}

SocketIONetwork::SocketIONetwork() = default;

SocketIONetwork::~SocketIONetwork() {
    Disconnect();
    if (_socketManager) _socketManager->Shutdown();
    if (_threadRunner) _threadRunner->Dispose();
}

void SocketIONetwork::Start() { Start(ServerData::Load()); }

void SocketIONetwork::Start(ServerData serverData) {
    _serverData = std::move(serverData);
    _currentHost = _serverData.GetHostWithOverride();
    _connectionState = ConnectionState::Disconnected;
    Logger::SetLogLevel(_serverData.logLevel);
    Logger::SetLogType(_serverData.logType);
    if (engine::World::HasCurrent() && !engine::Application::Current().persistentDataPath().empty())
        Logger::SetLogFilePath(engine::Application::Current().persistentDataPath() / "SocketIONetworking.log");
    // The single network sends through the single worker; any other (a test's, a tool's) has its
    // own, so that disposing it leaves the others' emits alone.
    if (!_threadRunner) _threadRunner = this == g_instance ? ThreadRunner::Instance() : std::make_shared<ThreadRunner>();
}

void SocketIONetwork::Update() {
    // Held here: a callback may drop the client (ForceDisconnect) while it is polled.
    if (auto socket = _socketManager) socket->Poll();
}

void SocketIONetwork::Connect() {
    if (_connectionState != ConnectionState::Disconnected) return;
    _connectionState = ConnectionState::Connecting;
    _disconnectRaised = false;
    SocketIOOptions options;
    options.reconnection = _currentHost.reconnection;
    options.transport = _currentHost.transportType;
    auto socket = std::make_shared<SocketIOClient>(_currentHost.Address(), options);
    socket->OnConnect([this] { ConnectEventHandler(); });
    socket->OnDisconnect([this](const std::string& reason, bool willReconnect) { DisconnectEventHandler(reason, willReconnect); });
    socket->On("JoinedRoom", [this](const Json& args) { JoinedRoomEventHandler(args); });
    socket->On("LeftRoom", [this](const Json& args) { LeftRoomEventHandler(args); });
    socket->On("GameplayEvent", [this](const Json& args) { GameplayEventHandler(args); });
    socket->On("FindRooms", [this](const Json& args) { FindRoomsEventHandler(args); });
    socket->On("JoinRoomFailed", [this](const Json& args) { JoinRoomFailedEventHandler(args); });
    socket->On("Seat", [this](const Json& args) { SeatEventHandler(args); });
    socket->OnError([this](const Json& details, bool willReconnect) { ErrorEventHandler(details, willReconnect); });
    if (_socketManager) _socketManager->Shutdown();
    _socketManager = socket;
    socket->Open();
}

// Only asks the client to close. The state stays as it is until the client reports the end with
// willReconnect false, which leads through DisconnectEventHandler to ForceDisconnect.
void SocketIONetwork::Disconnect() {
    if (!AtLeastConnecting(_connectionState) || !_socketManager) return;
    _socketManager->Close();
}

void SocketIONetwork::ForceDisconnect() {
    if (!AtLeastConnecting(_connectionState)) return;
    _seat.reset();
    _returnPending = _returning = false;
    // The move empties _socketManager before Shutdown, so an Emit made from here on finds no
    // client and queues nothing. Sends already queued hold a reference of their own to the client.
    if (auto socket = std::move(_socketManager)) socket->Shutdown();
    _connectionState = ConnectionState::Disconnected;
    RaiseDisconnectedOnce();
}

void SocketIONetwork::RaiseDisconnectedOnce() {
    if (_disconnectRaised) return;
    // Set before the event goes out: a subscriber that calls Connect clears the flag for the new
    // connection, and setting it afterwards would swallow that connection's own DisconnectedEvent.
    _disconnectRaised = true;
    DisconnectedEvent.Raise();
}

void SocketIONetwork::ConnectionLost() {
    // A drop in JoinedRoom with a seat sets _returnPending. A further report while Connecting
    // fails the first test, and the second branch then keeps the seat because the return is still
    // pending. _returning covers a drop after ReturnToRoom was sent but before its answer, when
    // the state is only JoiningRoom. With no return to make, an old seat is dropped.
    if ((_connectionState == ConnectionState::JoinedRoom || _returning) && _seat) _returnPending = true;
    else if (!_returnPending) _seat.reset();
    _returning = false;
    _connectionState = ConnectionState::Connecting;
    RaiseDisconnectedOnce();
}

void SocketIONetwork::HostRoom(const RoomConfig& roomConfig, const PlayerConfig& playerConfig) {
    if (_connectionState != ConnectionState::Connected) return;
    SendMessage(NetworkEventType::HostRoom, HostRoomData{roomConfig, playerConfig}, _serverData.serializationTool);
    // Changed after SendMessage, which sends nothing in JoiningRoom; the other order would lose
    // the request. FindAndJoinRoom and JoinRoom keep the same order.
    _connectionState = ConnectionState::JoiningRoom;
}

void SocketIONetwork::FindAndJoinRoom(const RoomConfig& roomConfig, const PlayerConfig& config) {
    if (_connectionState != ConnectionState::Connected) return;
    SendMessage(NetworkEventType::FindAndJoinRoom, FindAndJoinRoomData{roomConfig, config}, _serverData.serializationTool);
    _connectionState = ConnectionState::JoiningRoom;
}

void SocketIONetwork::JoinRoom(std::int64_t serverId, const std::string& password, const PlayerConfig& playerConfig) {
    if (_connectionState != ConnectionState::Connected) return;
    SendMessage(NetworkEventType::JoinRoom, JoinRoomData{serverId, password, playerConfig}, _serverData.serializationTool);
    _connectionState = ConnectionState::JoiningRoom;
}

// The state stays JoinedRoom until the server's LeftRoom arrives, so gameplay events on the way
// are still handled and counted.
void SocketIONetwork::LeaveRoom() {
    if (_connectionState != ConnectionState::JoinedRoom) return;
    SendMessage(NetworkEventType::LeaveRoom, Json::object(), _serverData.serializationTool);
}

// Leaves the state at Connected, where the answer is accepted. If a host or join request goes out
// before it arrives, the list is dropped.
void SocketIONetwork::FindRooms() {
    if (_connectionState != ConnectionState::Connected) return;
    SendMessage(NetworkEventType::FindRooms, Json::object(), _serverData.serializationTool);
}

void SocketIONetwork::SetRoomJoinStatus(std::int64_t serverId, const std::string& userId, bool status) {
    if (_connectionState != ConnectionState::JoinedRoom) return;
    SendMessage(NetworkEventType::SetRoomJoinStatus, SetRoomJoinStatusData{serverId, userId, status}, _serverData.serializationTool);
}

std::string SocketIONetwork::EventName(NetworkEventType eventType) {
    if (eventType == NetworkEventType::Connect) return "connect";
    if (eventType == NetworkEventType::Disconnect) return "disconnect";
    return NameOf(eventType);
}

// Unlike SendMessage this checks no state. When enciphering throws, as it does without a cipher or
// for an empty text, the event is logged and not queued.
void SocketIONetwork::Emit(std::string eventName, std::string json) {
    std::string payload;
    try {
        payload = _currentHost.encryption ? Tools::Encrypt(json) : std::move(json);
    } catch (const std::exception& e) {
        Logger::Error("[SocketIONetwork] " + eventName + " not sent: " + e.what());
        return;
    }
    if (Logger::DebugEnabled()) Logger::Debug("SEND: " + payload);
    // Captured now: the worker never looks at _socketManager, which a later Connect replaces.
    auto socket = _socketManager;
    if (!socket) return;
    // The captured shared_ptr keeps the client alive until the worker has run the action, even if
    // ForceDisconnect has let go of it meanwhile.
    _threadRunner->ExecuteAction([socket = std::move(socket), eventName = std::move(eventName), payload = std::move(payload)]() mutable {
        socket->Emit(eventName, Json::array({std::move(payload)}));
    });
}

void SocketIONetwork::SimulateConnectionLoss() {
    if (_socketManager) _socketManager->DropConnection();
}

void SocketIONetwork::ConnectEventHandler() {
    Logger::Debug("Connect");
    _connectionState = ConnectionState::Connected;
    _disconnectRaised = false;
    if (_returnPending && _seat) {
        _returnPending = false;
        _returning = true;
        // With 40 gameplay events received before the drop, 40 goes out here, and what the server
        // sends after the return is counted on from there.
        Emit("ReturnToRoom", Tools::Serialize(ReturnToRoomData{_seat->roomId, _seat->token, _receivedInRoom}, _serverData.serializationTool));
        _connectionState = ConnectionState::JoiningRoom;
    }
    // After a return was sent the state here is JoiningRoom, so a subscriber that calls HostRoom,
    // JoinRoom or FindRooms on this event has no effect.
    ConnectedEvent.Raise();
}

void SocketIONetwork::SeatEventHandler(const Json& args) {
    if (_connectionState != ConnectionState::JoinedRoom) return;
    const std::string* text = TextArgument(args, 0, "Seat");
    if (!text) return;
    try {
        // The assignment happens only if parsing succeeds, so an unreadable text leaves the
        // earlier seat in place.
        _seat = ParseData<RoomSeatData>(*text, _serverData.serializationTool);
    } catch (const std::exception& e) {
        Logger::Error(std::string("[SocketIONetwork] Seat ignored: ") + e.what());
    }
}

void SocketIONetwork::DisconnectEventHandler(const std::string& reason, bool willReconnect) {
    Logger::Debug("Disconnect");
    if (willReconnect) ConnectionLost();
    else ForceDisconnect();
}

void SocketIONetwork::ErrorEventHandler(const Json& details, bool willReconnect) {
    Logger::Error(Tools::Dump(details));
    if (willReconnect) ConnectionLost();
    else ForceDisconnect();
}

void SocketIONetwork::JoinedRoomEventHandler(const Json& args) {
    if (_connectionState != ConnectionState::JoiningRoom) return;
    const std::string* text = TextArgument(args, 0, "JoinedRoom");
    if (!text) return;
    RoomInfo room;
    try {
        room = ParseData<RoomInfo>(*text, _serverData.serializationTool);
    } catch (const std::exception& e) {
        Logger::Error(std::string("[SocketIONetwork] JoinedRoom ignored: ") + e.what());
        return;
    }
    _connectionState = ConnectionState::JoinedRoom;
    // A fresh join starts counting at 0 and knows no seat yet. A return keeps both: 40 events
    // before the drop and 5 sent after it make 45, the number a second return would report.
    if (!_returning) {
        _receivedInRoom = 0;
        _seat.reset();
    }
    _returning = false;
    Logger::Debug("GOT: " + *text);
    JoinedRoomEvent.Raise(room);
}

void SocketIONetwork::JoinRoomFailedEventHandler(const Json& args) {
    if (_connectionState != ConnectionState::JoiningRoom) return;
    const std::string* text = TextArgument(args, 0, "JoinRoomFailed");
    if (!text) return;
    // The server turned the return down, so the seat is forgotten and a later drop will not try it
    // again. The state goes back to Connected, from which the player may host or join anew.
    if (_returning) _seat.reset();
    _returning = false;
    _connectionState = ConnectionState::Connected;
    FailedToJoinRoomEvent.Raise(*text);
}

void SocketIONetwork::LeftRoomEventHandler(const Json&) {
    if (_connectionState != ConnectionState::JoinedRoom) return;
    _seat.reset();
    _connectionState = ConnectionState::Connected;
    RoomLeftEvent.Raise();
}

void SocketIONetwork::FindRoomsEventHandler(const Json& args) {
    if (_connectionState != ConnectionState::Connected) return;
    const std::string* text = TextArgument(args, 0, "FindRooms");
    if (!text) return;
    Logger::Debug("RECEIVED: " + *text);
    std::vector<RoomInfo> rooms;
    try {
        rooms = ParseData<std::vector<RoomInfo>>(*text, SerializationToolType::FullJson);
    } catch (const std::exception& e) {
        Logger::Error(std::string("[SocketIONetwork] FindRooms ignored: ") + e.what());
        return;
    }
    RoomsFoundEvent.Raise(rooms);
}

void SocketIONetwork::GameplayEventHandler(const Json& args) {
    if (_connectionState != ConnectionState::JoinedRoom) return;
    // The server counts what it sent, whether or not it reads well here.
    ++_receivedInRoom;
    const std::string* header = TextArgument(args, 0, "GameplayEvent");
    const std::string* data = header ? TextArgument(args, 1, "GameplayEvent") : nullptr;
    if (!data) return;
    Logger::Debug("RECEIVED: " + *header + ", " + *data);
    GameEvent gameEvent;
    try {
        auto record = ParseData<NetworkGameEvent>(*header, _serverData.serializationTool);
        // An unknown type name throws and drops the event. The header was deciphered inside
        // ParseData; the data stays text, so it is deciphered on its own below.
        gameEvent.type = Tools::Parse<GameplayEventType>(record.type);
        gameEvent.dataType = record.dataType;
        gameEvent.data = _currentHost.encryption ? Tools::Decrypt(*data) : *data;
        // The payload stays text for the consumer, but text that is not JSON goes no further.
        if (!Json::accept(gameEvent.data)) throw std::invalid_argument("the data is not JSON");
    } catch (const std::exception& e) {
        Logger::Error(std::string("[SocketIONetwork] GameplayEvent ignored: ") + e.what());
        return;
    }
    ExecuteGameplayEventHandlers(gameEvent);
    GameEventReceivedEvent.Raise(gameEvent);
}

// Ignores null and a handle already listed, so each handle is called at most once per event, in
// order of registration. The list does not own its handles: one must be unregistered before it is
// destroyed.
void SocketIONetwork::RegisterHandler(IGameplayEventHandle* handle) {
    if (!handle || std::find(_gameplayEventHandlers.begin(), _gameplayEventHandlers.end(), handle) != _gameplayEventHandlers.end()) return;
    _gameplayEventHandlers.push_back(handle);
}

void SocketIONetwork::UnregisterHandler(IGameplayEventHandle* handle) {
    std::erase(_gameplayEventHandlers, handle);
}

void SocketIONetwork::ExecuteGameplayEventHandlers(const GameEvent& gameEvent) {
    // A copy: a handle may unregister itself while it handles.
    auto handles = _gameplayEventHandlers;
    // The second look at the live list matters when one handle removes another: with A and B
    // registered, if A unregisters B, B stands in the copy but is skipped. A handle registered
    // during the loop is not in the copy and first hears of the next event.
    for (auto* handle : handles)
        if (std::find(_gameplayEventHandlers.begin(), _gameplayEventHandlers.end(), handle) != _gameplayEventHandlers.end())
            handle->GameplayEventHandler(gameEvent);
}

void SocketIONetwork::ThrowFakeGameEvent(const GameEvent& gameEvent) { GameEventReceivedEvent.Raise(gameEvent); }

}  // namespace Quillmoor::Networking

// The Socket.IO layer (Quillmoor::Networking): the room client, the encoding of what crosses the
// room server, and our own Engine.IO 4 / Socket.IO 5 client underneath. It knows nothing of the game.
//
//   SocketIONetwork                 the room client; Instance() is the process-wide one
//     Start()                       "Data/ServerData" (LANEFALL_ROOM_SERVER_URL overrides the host), logger, worker
//     Update()                      once per frame: the client's callbacks, on the calling (main) thread
//     Connect / Disconnect / ForceDisconnect, HostRoom / FindAndJoinRoom / JoinRoom / LeaveRoom,
//     FindRooms, SetRoomJoinStatus, SendGameplayMessage<T>, SendMessage<T>, ParseData<T>
//     ConnectedEvent, DisconnectedEvent, JoinedRoomEvent, FailedToJoinRoomEvent, RoomLeftEvent,
//     RoomsFoundEvent, GameEventReceivedEvent; GetConnectionState()
//     RegisterHandler / UnregisterHandler / ExecuteGameplayEventHandlers, ThrowFakeGameEvent
//   IGameplayEventHandle, GameplayEventHandle, MonoGameplayEventHandle   receivers of every gameplay event
//   GameEvent                       a received gameplay event; GetGameData<T>(tool) parses its payload once
//   ServerData, ServerData::HostInfo     the server list and the chosen entry
//   ThreadRunner                    the send worker: queued actions, in order, on one thread
//   Logger                          the layer's log: level, console or file ("SocketIONetworking.log")
//   Tools                           Serialize / Deserialize (BasicJson, FullJson), Encrypt / Decrypt,
//                                   Parse<TEnum>, SmartRound / SmartRoundDecimal / SmartRoundFormat, GetCountDigits
//   JsonCodec, NetworkDictionary    the JSON rules of the records; room parameters
//   PayloadCipher                   AES-256-CBC with PKCS#7 under the fixed key and vector, Base64
//   SocketIOClient, SocketIOOptions Engine.IO/Socket.IO over Beast: WebSocket or long-polling,
//                                   heartbeats, acks, reconnection as the official client does it
//   EngineIOPacket                  the packets' text forms
// The records themselves (RoomInfo, PlayerConfig, the envelopes, SyncData and the battle's sync
// records, the enumerations) are in protocol/room, on the standard library alone.
#pragma once
#include "plugins/socketio/GameEvent.h"
#include "plugins/socketio/GameplayEventHandle.h"
#include "plugins/socketio/IGameplayEventHandle.h"
#include "plugins/socketio/JsonCodec.h"
#include "plugins/socketio/Logger.h"
#include "plugins/socketio/MonoGameplayEventHandle.h"
#include "plugins/socketio/NetworkDictionary.h"
#include "plugins/socketio/PayloadCipher.h"
#include "plugins/socketio/ServerData.h"
#include "plugins/socketio/SocketIONetwork.h"
#include "plugins/socketio/ThreadRunner.h"
#include "plugins/socketio/Tools.h"
#include "plugins/socketio/client/EngineIOPacket.h"
#include "plugins/socketio/client/SocketIOClient.h"
#include "plugins/socketio/client/SocketIOOptions.h"

// A ready gameplay event handle: registered with the network for its whole life. It sends only
// while the network is in a room, and drops the event otherwise. GameplayEventHandler does nothing
// unless overridden.
#pragma once
#include "plugins/socketio/IGameplayEventHandle.h"
#include "plugins/socketio/SocketIONetwork.h"

namespace Quillmoor::Networking {

class GameplayEventHandle : public IGameplayEventHandle {
public:
    explicit GameplayEventHandle(SocketIONetwork& network = SocketIONetwork::Instance()) : _network(network) { _network.RegisterHandler(this); }
    ~GameplayEventHandle() override { _network.UnregisterHandler(this); }
    GameplayEventHandle(const GameplayEventHandle&) = delete;
    GameplayEventHandle& operator=(const GameplayEventHandle&) = delete;

    void GameplayEventHandler(const GameEvent&) override {}

    template <class T> void SendToNetwork(const ClientGameplayEvent<T>& gameplayEvent) {
        if (_network.GetConnectionState() == ConnectionState::JoinedRoom) _network.SendGameplayMessage(gameplayEvent);
    }

private:
    SocketIONetwork& _network;
};

}  // namespace Quillmoor::Networking

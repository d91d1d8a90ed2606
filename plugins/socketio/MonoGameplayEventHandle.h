// The gameplay event handle as an engine component: registered with the single network from its
// Awake to its destruction; otherwise as GameplayEventHandle.
#pragma once
#include "engine/core/Object.h"
#include "plugins/socketio/IGameplayEventHandle.h"
#include "plugins/socketio/SocketIONetwork.h"

namespace Quillmoor::Networking {

class MonoGameplayEventHandle : public engine::ComponentOf<MonoGameplayEventHandle>, public IGameplayEventHandle {
public:
    static constexpr const char* kTypeName = "MonoGameplayEventHandle";

    void Awake() override { SocketIONetwork::Instance().RegisterHandler(this); }
    void OnDestroy() override { SocketIONetwork::Instance().UnregisterHandler(this); }

    void GameplayEventHandler(const GameEvent&) override {}

    template <class T> void SendToNetwork(const ClientGameplayEvent<T>& gameplayEvent) {
        auto& network = SocketIONetwork::Instance();
        if (network.GetConnectionState() == ConnectionState::JoinedRoom) network.SendGameplayMessage(gameplayEvent);
    }
};

}  // namespace Quillmoor::Networking

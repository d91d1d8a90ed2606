// Something that wants every gameplay event the network receives, before the network's own event.
// Sending is the template GameplayEventHandle::SendToNetwork (a template cannot be virtual).
#pragma once

namespace Quillmoor::Networking {

class GameEvent;

class IGameplayEventHandle {
public:
    virtual ~IGameplayEventHandle() = default;
    virtual void GameplayEventHandler(const GameEvent& gameEvent) = 0;
};

}  // namespace Quillmoor::Networking

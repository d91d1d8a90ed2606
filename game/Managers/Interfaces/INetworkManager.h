// The client of the account and meta-game API server.
#pragma once
#include "engine/core/Event.h"
#include "Core/IService.h"

namespace Quillmoor::Lanefall {

class INetworkManager : public IService {
public:
    // Raised with false when the API server stops answering the connectivity probe, true when it answers again.
    virtual engine::Event<bool>& NetworkStatusChangedEvent() = 0;
    virtual bool NetworkStatus() const = 0;
};

}  // namespace Quillmoor::Lanefall

// The API server's client. The requests, the connectivity probe and the version gate arrive with
// the API client; the network status is up until a probe says otherwise.
#pragma once
#include "Managers/Interfaces/INetworkManager.h"

namespace Quillmoor::Lanefall {

class NetworkManager : public INetworkManager {
public:
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
    engine::Event<bool>& NetworkStatusChangedEvent() override { return _networkStatusChangedEvent; }
    bool NetworkStatus() const override { return _networkStatus; }

private:
    engine::Event<bool> _networkStatusChangedEvent;
    bool _networkStatus = true;
};

}  // namespace Quillmoor::Lanefall

// The API server's client. A call's envelope is written as the protocol's request body (compact
// JSON, Base64, rotated by the settings' tail and head counts) and posted to the endpoint URL. A frame routine probes the connectivity-check URL every 5 seconds (an empty URL
// switches the probe off) and raises NetworkStatusChangedEvent after every probe.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/Managers/Interfaces/INetworkManager.h"
#include "game/Model/Api/ApiResult.h"
#include "engine/core/Routine.h"
#include "plugins/http/NetworkResponse.h"

namespace Quillmoor::Plugins::Networking {
class CurlMulti;
class NetworkingService;
}  // namespace Quillmoor::Plugins::Networking

namespace Quillmoor::Lanefall {

class NetworkManager : public INetworkManager {
public:
    // Reads the endpoint URL and the rotation counts from the settings and maps every call to the endpoint.
    NetworkManager();
    ~NetworkManager() override;

    // Creates the request layer and starts the probe routine in the current world.
    void Init() override;
    // Delivers the finished calls (their callbacks run here).
    void Update() override;
    // Stops the probe at its next check; calls in flight are still delivered by later updates.
    void Dispose() override;

    engine::Event<bool>& NetworkStatusChangedEvent() override { return _networkStatusChangedEvent; }
    bool NetworkStatus() const override { return _networkStatus; }
    // Posts the obfuscated envelope; before Init the callback fails at once.
    void SendEnvelope(Common::APIServerRequest authServerRequest, const JsonNode& envelope, ApiCallback callback) override;

    // What a request carries to its answer (its one parameter).
    struct PendingCall {
        Common::APIServerRequest request;
        ApiCallback callback;
    };
    // Turns a finished request into its callback; a response that carries no call is logged and dropped.
    void NetworkResponseEventHandler(const Plugins::Networking::NetworkResponse& response);
    // Decodes a finished request once. `answerRead` false (the caller looks at the status only)
    // lets through a body that is not a status object.
    static ApiResult DecodeAnswer(Common::APIServerRequest request, const Plugins::Networking::NetworkResponse& response,
                                  bool answerRead);
    // The request body of an envelope: compact JSON, UTF-8, Base64, rotated with the configured counts.
    std::string EncryptRequestParameters(const JsonNode& envelope) const;

    const EndpointConfig& Endpoint(Common::APIServerRequest request) const { return _authServerEndpoints.at(request); }
    float DelayBetweenNetworkChecking() const { return _delayBetweenNetworkChecking; }
    bool CheckingForInternetConnection() const { return _checkForInternetConnection->running; }
    Plugins::Networking::NetworkingService* networkingService() const { return _networkingService.get(); }

private:
    // Shared with the probe routine, which may outlive this manager by a frame.
    struct ProbeState {
        bool running = true;
        NetworkManager* owner = nullptr;
        // The platform HTTP client the probe uses directly, apart from the request layer.
        std::shared_ptr<Plugins::Networking::CurlMulti> client;
    };
    static engine::Routine CheckForNetworkConnectionAsync(std::shared_ptr<ProbeState> state, std::string url, float delay);
    void ReportNetworkStatus(bool online);

    engine::Event<bool> _networkStatusChangedEvent;
    bool _networkStatus = true;
    std::string _MainEndpointDomain;
    std::size_t _rotationTail = 0;
    std::size_t _rotationHead = 0;
    std::map<Common::APIServerRequest, EndpointConfig> _authServerEndpoints;
    float _delayBetweenNetworkChecking = 5.0f;
    std::shared_ptr<ProbeState> _checkForInternetConnection;
    std::unique_ptr<Plugins::Networking::NetworkingService> _networkingService;
    engine::RoutineHandle _probeRoutine;
};

}  // namespace Quillmoor::Lanefall

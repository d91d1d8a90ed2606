#include "game/Managers/NetworkManager.h"

#include <charconv>
#include <stdexcept>

#include "game/Settings/Settings.h"
#include "game/Tools/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "plugins/http/CurlMulti.h"
#include "plugins/http/CurlTransfer.h"
#include "plugins/http/NetworkingService.h"

namespace Quillmoor::Lanefall {

namespace Net = Plugins::Networking;
using Common::APIServerRequest;

namespace {

// A probe of an unreachable host must end well before the next one is due.
constexpr long kProbeConnectTimeoutMs = 4000;
constexpr long kProbeTimeoutMs = 8000;

std::size_t RotationCount(std::string_view key) {
    const std::string& text = Settings::Get(key);
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        engine::Log::Error("setting " + std::string(key) + " is not a character count: \"" + text + "\"; using 0");
        return 0;
    }
    return static_cast<std::size_t>(value);
}

}  // namespace

NetworkManager::NetworkManager()
    : _MainEndpointDomain(Settings::Get("apiEndpointUrl")),
      _rotationTail(RotationCount("requestRotationTail")),
      _rotationHead(RotationCount("requestRotationHead")),
      _checkForInternetConnection(std::make_shared<ProbeState>()) {
    // The call's kind travels in the body, so every call shares the one URL and verb.
    for (const auto& entry : Common::EnumNames<APIServerRequest>::entries)
        _authServerEndpoints.emplace(entry.value, EndpointConfig(_MainEndpointDomain, EndpointConfig::RequestType::POST));
    _checkForInternetConnection->owner = this;
}

NetworkManager::~NetworkManager() {
    _checkForInternetConnection->running = false;
    _checkForInternetConnection->owner = nullptr;
    _probeRoutine.Stop();
}

void NetworkManager::Init() {
    _networkingService = std::make_unique<Net::NetworkingService>();
    _networkingService->NetworkResponseEvent.Add(
        [this](const Net::NetworkingService::ResponsePtr& response) { NetworkResponseEventHandler(*response); });
    const std::string& probeUrl = Settings::Get("connectivityCheckUrl");
    if (probeUrl.empty()) {
        engine::Log::Info("no connectivity-check URL: the network probe is off");
        return;
    }
    _checkForInternetConnection->client = std::make_shared<Net::CurlMulti>();
    _probeRoutine = engine::World::Current().routines().Start(
        CheckForNetworkConnectionAsync(_checkForInternetConnection, probeUrl, _delayBetweenNetworkChecking));
}

void NetworkManager::Update() {
    if (_networkingService) _networkingService->Update();
}

void NetworkManager::Dispose() { _checkForInternetConnection->running = false; }

void NetworkManager::SendEnvelope(APIServerRequest authServerRequest, const JsonNode& envelope, ApiCallback callback) {
    if (!_networkingService) {
        std::string error = "the network manager is not initialised; " + Common::EnumName(authServerRequest) + " not sent";
        engine::Log::Error(error);
        if (callback) callback(authServerRequest, false, error);
        return;
    }
    const EndpointConfig& endpoint = Endpoint(authServerRequest);
    std::string body = EncryptRequestParameters(envelope);
    _networkingService->SendRequest(endpoint.url, body, endpoint.type, {std::any(authServerRequest), std::any(std::move(callback))}, false);
}

void NetworkManager::NetworkResponseEventHandler(const Net::NetworkResponse& response) {
    if (response.Parameters.size() < 2) return;
    const auto* request = std::any_cast<APIServerRequest>(&response.Parameters[0]);
    const auto* callback = std::any_cast<ApiCallback>(&response.Parameters[1]);
    if (!request || !callback || !*callback) return;
    const bool hasError = response.HasError();
    const bool success = !hasError && !IsResponseStatusFailed(response.Response);
    (*callback)(*request, success, hasError ? response.Error : response.Response);
}

bool NetworkManager::IsResponseStatusFailed(std::string_view body) {
    return body.empty() || body.starts_with(R"({"status":false)");
}

std::string NetworkManager::EncryptRequestParameters(const JsonNode& envelope) const {
    return CryptRequestData(Helpers::Base64::Encode(JsonSerializer::Dump(envelope)));
}

std::string NetworkManager::CryptRequestData(std::string_view text, std::size_t tail, std::size_t head) {
    const std::size_t n = text.size();
    if (n < tail + head) throw std::invalid_argument("text of " + std::to_string(n) + " characters is shorter than the rotation counts");
    std::string out;
    out.reserve(n);
    out.append(text.substr(n - tail));
    out.append(text.substr(head, n - tail - head));
    out.append(text.substr(0, head));
    return out;
}

void NetworkManager::ReportNetworkStatus(bool online) {
    _networkStatus = online;
    if (!_networkStatusChangedEvent.Empty()) _networkStatusChangedEvent.Raise(online);
}

engine::Routine NetworkManager::CheckForNetworkConnectionAsync(std::shared_ptr<ProbeState> state, std::string url, float delay) {
    while (state->running) {
        co_await engine::WaitForSeconds{delay};
        if (!state->running) break;
        Net::CurlTransfer::Options options;
        options.uri = url;
        options.verb = "GET";
        options.connectTimeoutMs = kProbeConnectTimeoutMs;
        options.timeoutMs = kProbeTimeoutMs;
        std::shared_ptr<Net::CurlTransfer> probe;
        try {
            probe = std::make_shared<Net::CurlTransfer>(options);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("connectivity probe not started: ") + e.what());
        }
        bool online = false;
        if (probe) {
            state->client->Add(probe);
            state->client->Perform();
            while (!probe->done()) {
                co_await engine::NextFrame{};
                state->client->Perform();
            }
            // Any status below 400 counts: the 204 itself is not compared.
            online = !probe->failed() && probe->responseCode() < 400 && probe->errorText().empty();
        }
        if (state->running && state->owner) state->owner->ReportNetworkStatus(online);
    }
}

}  // namespace Quillmoor::Lanefall

/*
 * Sends API calls as encoded POST bodies and turns the replies into a value, a refusal or a
 * failure for the caller's callback. Each request carries its call kind and callback as a
 * parameter, which comes back with the response and tells the handler whom to answer. Init must
 * run before anything is sent, and Update must keep running to drive the transfers. Beside this, a
 * coroutine probes connectivity and reports through a state object shared with the manager.
 */
#include "game/Managers/NetworkManager.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "game/Settings/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "plugins/http/CurlMulti.h"
#include "plugins/http/CurlTransfer.h"
#include "plugins/http/NetworkingService.h"
#include "protocol/api/ApiCalls.h"
#include "protocol/api/ApiEnvelope.h"

namespace Quillmoor::Lanefall {

namespace Net = Plugins::Networking;
using Common::APIServerRequest;

namespace {

// A probe of an unreachable host must end well before the next one is due.
constexpr long kProbeConnectTimeoutMs = 4000;
constexpr long kProbeTimeoutMs = 8000;

// Accepts only a setting that is a whole non-negative decimal number: "12" gives 12, while "",
// "12x" and "-3" are logged and give 0. The end pointer check is what rejects trailing characters,
// since from_chars alone would stop at the x and succeed.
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

// The probe coroutine shares the state and may hold it longer than the manager lives. Clearing the
// owner first means it has no pointer left to a destroyed manager.
NetworkManager::~NetworkManager() {
    _checkForInternetConnection->running = false;
    _checkForInternetConnection->owner = nullptr;
    _probeRoutine.Stop();
}

void NetworkManager::Init() {
    _networkingService = std::make_unique<Net::NetworkingService>();
    _networkingService->NetworkResponseEvent.Add(
        [this](const Net::NetworkingService::ResponsePtr& response) { NetworkResponseEventHandler(*response); });
    // An empty URL turns off only the probe; the request service above is already set up, and the
    // network status keeps its starting value.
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

// Only lowers the flag; the probe loop sees it at its next check and ends by itself.
void NetworkManager::Dispose() { _checkForInternetConnection->running = false; }

// Without the service, the callback gets its failure at once, inside this call, so callers must be
// ready to be called back before it returns.
void NetworkManager::SendEnvelope(APIServerRequest authServerRequest, const JsonNode& envelope, ApiCallback callback) {
    if (!_networkingService) {
        std::string error = "the network manager is not initialised; " + Common::EnumName(authServerRequest) + " not sent";
        engine::Log::Error(error);
        if (callback) callback(authServerRequest, ApiResult::Failure(error));
        return;
    }
    const EndpointConfig& endpoint = Endpoint(authServerRequest);
    std::string body = EncryptRequestParameters(envelope);
    // The pending call is the single parameter of the request; NetworkResponseEventHandler relies
    // on exactly one parameter of this type.
    _networkingService->SendRequest(endpoint.url, body, endpoint.type,
                                    {std::any(PendingCall{authServerRequest, std::move(callback)})}, false);
}

void NetworkManager::NetworkResponseEventHandler(const Net::NetworkResponse& response) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a foreign
    // response ends in the log below.
    const auto* call = response.Parameters.size() == 1 ? std::any_cast<PendingCall>(&response.Parameters[0]) : nullptr;
    if (!call) {
        // Nobody is waiting for it: every request this manager sends carries its call.
        engine::Log::Error("an answer that carries no API call was dropped (request " + std::to_string(response.RequestId) + ")");
        return;
    }
    if (!call->callback) return;
    // Whether the call's answer is read decides how strictly the body is judged.
    const ApiResult result = DecodeAnswer(call->request, response, Protocol::ApiCallOf(call->request).answerShape != Protocol::AnswerShape::Unread);
    call->callback(call->request, result);
}

// Checks run from the transport inwards: a transfer or HTTP error, then an empty body, then the
// boolean status, which splits values from refusals. Both error cases and a malformed body become
// failures, except that a call whose answer is not read succeeds with a null node when no boolean
// status is found.
ApiResult NetworkManager::DecodeAnswer(APIServerRequest request, const Net::NetworkResponse& response, bool answerRead) {
    const std::string& body = response.Response;
    if (response.HasError()) {
        // A server that failed (503 while its database is down) still answers the envelope; its
        // reason, not the HTTP status line, is what the player reads.
        if (response.ResponseCode >= 500 && !body.empty()) {
            // For example, a 503 with {"status":false,"data":"closed"} fails with "closed"; a body
            // that is not JSON, or whose data is not a string, falls through to the transport's
            // error text.
            const auto node = JsonSerializer::Parse(body);
            const JsonNode* status = node && node->is_object() && node->contains("status") ? &node->at("status") : nullptr;
            const JsonNode* data = status && node->contains("data") ? &node->at("data") : nullptr;
            if (status && status->is_boolean() && !status->get<bool>() && data && data->is_string())
                return ApiResult::Failure(data->get<std::string>());
        }
        return ApiResult::Failure(response.Error);
    }
    const std::string call = Common::EnumName(request);
    if (body.empty()) {
        engine::Log::Warning("empty answer to " + call);
        return ApiResult::Failure("empty answer to " + call);
    }
    auto node = JsonSerializer::Parse(body);
    // Member names match without regard to letter case, as in every record.
    const JsonNode* status = nullptr;
    // An exact "status" wins over other spellings wherever it stands: with "Status" and "status"
    // both present, the second is used. The same choice is made for "data" below.
    if (node && node->is_object())
        for (const auto& [key, value] : node->items())
            if (detail::FoldCase(key) == "status" && (!status || key == "status")) status = &value;
    if (!status || !status->is_boolean()) {
        // The caller ignores this answer's content, so an unrecognised body does not turn a
        // delivered request into a failure. A false status is still reported as a refusal.
        if (!answerRead) return ApiResult::Value(JsonNode());
        std::string error = "answer to " + call + " is not valid: " + (node ? "expected an object with a boolean status" : node.error);
        engine::Log::Warning(error);
        return ApiResult::Failure(std::move(error));
    }
    if (status->get<bool>()) return ApiResult::Value(std::move(*node));
    const JsonNode* data = nullptr;
    for (const auto& [key, value] : node->items())
        if (detail::FoldCase(key) == "data" && (!data || key == "data")) data = &value;
    // A missing data member gives an empty reason, a string is used as it is, and anything else is
    // written out as JSON text.
    std::string reason = !data ? std::string() : data->is_string() ? data->get<std::string>() : JsonSerializer::Dump(*data);
    return ApiResult::Refusal(std::move(reason), body);
}

// The envelope is dumped to JSON text first, then encoded with the two counts read from the
// settings at construction.
std::string NetworkManager::EncryptRequestParameters(const JsonNode& envelope) const {
    return Protocol::ApiEnvelope(_rotationTail, _rotationHead).Encode(JsonSerializer::Dump(envelope));
}

void NetworkManager::ReportNetworkStatus(bool online) {
    // Stored before the event, so a handler asking for the status gets the new result.
    _networkStatus = online;
    if (!_networkStatusChangedEvent.Empty()) _networkStatusChangedEvent.Raise(online);
}

// Takes the state as a shared pointer and the URL by value, because both must outlive the
// suspensions of the coroutine. It waits before probing, so the first result comes only after one
// delay, and the delay restarts once a probe has finished, so probes do not overlap.
engine::Routine NetworkManager::CheckForNetworkConnectionAsync(std::shared_ptr<ProbeState> state, std::string url, float delay) {
    while (state->running) {
        co_await engine::WaitForSeconds{delay};
        // The manager may have been disposed during the wait, in which case no new probe is
        // started.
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
        // Stays false when the probe could not be created, so that case is reported as offline.
        bool online = false;
        if (probe) {
            state->client->Add(probe);
            state->client->Perform();
            // The transfer advances once per frame, which keeps the game running while the probe
            // is under way.
            while (!probe->done()) {
                co_await engine::NextFrame{};
                state->client->Perform();
            }
            // Any status below 400 counts: the 204 itself is not compared.
            online = !probe->failed() && probe->responseCode() < 400 && probe->errorText().empty();
        }
        // Checked again because the manager may have been disposed or destroyed while the probe
        // was running; its result is then dropped.
        if (state->running && state->owner) state->owner->ReportNetworkStatus(online);
    }
}

}  // namespace Quillmoor::Lanefall

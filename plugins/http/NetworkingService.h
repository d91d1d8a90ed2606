// The HTTP request layer: sends requests at once, polls them once per frame on the main thread and
// delivers every finished one exactly once through NetworkResponseEvent, in send order within a
// poll. A cancelled request is never delivered. Failures arrive as responses, never as exceptions.
#pragma once
#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "plugins/http/NetworkRequest.h"
#include "plugins/http/NetworkResponse.h"
#include "plugins/http/NetworkSettings.h"

namespace Quillmoor::Plugins::Networking {

class NetworkingService {
public:
    using ResponsePtr = std::shared_ptr<const NetworkResponse>;

    NetworkingService();
    ~NetworkingService();
    NetworkingService(const NetworkingService&) = delete;
    NetworkingService& operator=(const NetworkingService&) = delete;

    // Raised from Update only; a handler may send or cancel requests, or Dispose the service.
    engine::Event<ResponsePtr> NetworkResponseEvent;

    // Starts a request and returns its id: 0 for the first after creation or Dispose, then one more
    // per call. The parameters come back untouched in the response.
    std::int64_t SendRequest(const std::string& uri, const std::string& data,
                             NetworkEnumerators::RequestType requestType, std::vector<std::any> param,
                             bool checkCertificates);
    // Aborts the pending request with that id so it is never delivered; false when none is pending.
    bool CancelRequest(std::int64_t id);
    // Cancels every pending request; returns how many there were.
    int CancelAllRequests();
    // The per-frame poll: moves transfers on without waiting and delivers the finished ones.
    void Update();
    // Forgets pending requests (their transfers still run to the end, unobserved), the history, the
    // id counter and every subscriber.
    void Dispose();

    // Settings for requests sent from now on.
    const NetworkSettings& Settings() const { return _settings; }
    void SetSettings(NetworkSettings settings) { _settings = std::move(settings); }
    std::size_t PendingCount() const { return _networkRequests.size(); }
    // How many delivered responses the history keeps.
    static constexpr std::size_t kResponseHistory = 32;
    // The last kResponseHistory responses delivered since creation or the last Dispose, oldest
    // first, without their parameters: the callbacks and what they hold are released on delivery.
    const std::deque<ResponsePtr>& Responses() const { return _networkResponses; }

private:
    void Remember(const NetworkResponse& response);

    std::shared_ptr<CurlMulti> _multi;
    NetworkSettings _settings;
    // Shared so the request being delivered outlives a handler that cancels it or disposes.
    std::vector<std::shared_ptr<NetworkRequest>> _networkRequests;
    std::deque<ResponsePtr> _networkResponses;
    std::int64_t _requestsSent = 0;
};

}  // namespace Quillmoor::Plugins::Networking

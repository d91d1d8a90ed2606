#include "plugins/http/NetworkingService.h"

#include <algorithm>
#include <utility>

#include "plugins/http/CurlMulti.h"

namespace Quillmoor::Plugins::Networking {

NetworkingService::NetworkingService() : _multi(std::make_shared<CurlMulti>()) {}

NetworkingService::~NetworkingService() = default;

std::int64_t NetworkingService::SendRequest(const std::string& uri, const std::string& data,
                                            NetworkEnumerators::RequestType requestType,
                                            std::vector<std::any> param, bool checkCertificates) {
    std::int64_t id = _requestsSent++;
    auto request = std::make_shared<NetworkRequest>(uri, data, id, requestType, std::move(param),
                                                    checkCertificates, _multi, _settings);
    _networkRequests.push_back(request);
    request->Send();
    return id;
}

bool NetworkingService::CancelRequest(std::int64_t id) {
    auto it = std::find_if(_networkRequests.begin(), _networkRequests.end(),
                           [id](const auto& request) { return request->RequestId == id; });
    if (it == _networkRequests.end()) return false;
    auto request = *it;
    _networkRequests.erase(it);
    request->Request->Cancel();
    return true;
}

int NetworkingService::CancelAllRequests() {
    int cancelled = 0;
    while (!_networkRequests.empty()) {
        auto request = _networkRequests.front();
        _networkRequests.erase(_networkRequests.begin());
        request->Request->Cancel();
        ++cancelled;
    }
    return cancelled;
}

void NetworkingService::Update() {
    _multi->Perform();
    // The size is read again each step: handlers may append requests, and they are seen this poll.
    for (std::size_t i = 0; i < _networkRequests.size(); ++i) {
        auto request = _networkRequests[i];
        if (!request->Request->isDone()) continue;
        auto response = std::make_shared<const NetworkResponse>(*request);
        Remember(*response);
        NetworkResponseEvent.Raise(response);
        request->Request->Dispose();
        // The handler may have cancelled requests (this one included) or disposed, so the request
        // is found again rather than assumed to be still at i.
        auto it = std::find(_networkRequests.begin(), _networkRequests.end(), request);
        if (it != _networkRequests.end()) {
            i = static_cast<std::size_t>(it - _networkRequests.begin());
            _networkRequests.erase(it);
        } else {
            i = std::min(i, _networkRequests.size());
        }
        // Steps back so the loop's increment lands on the request that moved into this slot.
        --i;
    }
}

void NetworkingService::Remember(const NetworkResponse& response) {
    auto kept = std::make_shared<NetworkResponse>(response);
    kept->Parameters.clear();
    _networkResponses.push_back(std::move(kept));
    if (_networkResponses.size() > kResponseHistory) _networkResponses.pop_front();
}

void NetworkingService::Dispose() {
    _networkRequests.clear();
    _networkResponses.clear();
    _requestsSent = 0;
    NetworkResponseEvent.Clear();
}

}  // namespace Quillmoor::Plugins::Networking

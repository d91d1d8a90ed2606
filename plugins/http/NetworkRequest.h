// A pending request as the service tracks it: its id, type, the caller's opaque parameters, and the
// NetworkMethod it owns (built with NetworkConstants::NETWORK_METHOD).
#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plugins/http/NetworkMethod.h"

namespace Quillmoor::Plugins::Networking {

class NetworkRequest {
public:
    NetworkRequest(std::string uri, std::string data, std::int64_t index, NetworkEnumerators::RequestType type,
                   std::vector<std::any> param, bool checkCertificates, std::shared_ptr<CurlMulti> multi,
                   const NetworkSettings& settings = {});

    // Starts the transfer.
    void Send() { Request->Send(); }

    std::int64_t RequestId;
    NetworkEnumerators::RequestType RequestType;
    // Never looked into here; handed back in the response as it came.
    std::vector<std::any> Parameters;
    std::unique_ptr<NetworkMethod> Request;
};

}  // namespace Quillmoor::Plugins::Networking

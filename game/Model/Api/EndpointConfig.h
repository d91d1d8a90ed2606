// Where and how one API call is sent. Every call goes to the one endpoint URL by POST; the call's
// name travels in the body.
#pragma once
#include <string>
#include <utility>

#include "plugins/http/NetworkEnumerators.h"

namespace Quillmoor::Lanefall {

struct EndpointConfig {
    using RequestType = Plugins::Networking::NetworkEnumerators::RequestType;

    EndpointConfig() = default;
    EndpointConfig(std::string endpointUrl, RequestType requestType) : url(std::move(endpointUrl)), type(requestType) {}

    std::string url;
    RequestType type = RequestType::POST;
};

}  // namespace Quillmoor::Lanefall

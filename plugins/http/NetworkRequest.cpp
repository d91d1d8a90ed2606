/*
 * Ties the caller's id, type and parameters to the NetworkMethod that carries the request, on the
 * transport NetworkConstants fixes at compile time.
 */
#include "plugins/http/NetworkRequest.h"

#include <utility>

#include "plugins/http/NetworkConstants.h"

namespace Quillmoor::Plugins::Networking {

// With WEB_REQUEST as that constant, the curl handle is created here, so its failure throws from
// this constructor.
NetworkRequest::NetworkRequest(std::string uri, std::string data, std::int64_t index,
                               NetworkEnumerators::RequestType type, std::vector<std::any> param,
                               bool checkCertificates, std::shared_ptr<CurlMulti> multi,
                               const NetworkSettings& settings)
    : RequestId(index),
      RequestType(type),
      Parameters(std::move(param)),
      Request(std::make_unique<NetworkMethod>(std::move(uri), std::move(data), checkCertificates, type,
                                              NetworkConstants::NETWORK_METHOD, std::move(multi), settings)) {}

}  // namespace Quillmoor::Plugins::Networking

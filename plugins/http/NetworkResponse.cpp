/*
 * Turns a finished request into a value that no longer depends on it: text, error and status are
 * read from the transport here, so this has to happen before the transport is disposed.
 */
#include "plugins/http/NetworkResponse.h"

#include <utility>

#include "plugins/http/NetworkRequest.h"

namespace Quillmoor::Plugins::Networking {

NetworkResponse::NetworkResponse(const NetworkRequest& request)
    : RequestId(request.RequestId),
      RequestType(request.RequestType),
      Parameters(request.Parameters),
      Response(request.Request->text()),
      Error(request.Request->error()),
      ResponseCode(request.Request->responseCode()) {}

// Takes no status, so ResponseCode keeps its initial 0 until the caller sets it.
NetworkResponse::NetworkResponse(std::string resp, std::string err, std::int64_t index,
                                 NetworkEnumerators::RequestType type, std::vector<std::any> param)
    : RequestId(index), RequestType(type), Parameters(std::move(param)), Response(std::move(resp)),
      Error(std::move(err)) {}

bool NetworkResponse::HasError() const { return !Error.empty() || ResponseCode != 200; }

std::string NetworkResponse::GetFullLog() const { return Error + "\n" + Response; }

}  // namespace Quillmoor::Plugins::Networking

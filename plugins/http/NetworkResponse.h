// A finished request. Error is empty when there was none; otherwise it is curl's message (connection,
// time-out or transfer failure, ResponseCode then 0 or what was received) or, for a status of 400 or
// more, "HTTP/1.1 <code> <reason phrase>" with the server's body in Response.
#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "plugins/http/NetworkEnumerators.h"

namespace Quillmoor::Plugins::Networking {

class NetworkRequest;

class NetworkResponse {
public:
    // Reads the body, error and status of the request's transport.
    explicit NetworkResponse(const NetworkRequest& request);
    NetworkResponse(std::string resp, std::string err, std::int64_t index, NetworkEnumerators::RequestType type,
                    std::vector<std::any> param);

    // An error text, or any status but exactly 200 (so 201 and 204 count as errors too).
    bool HasError() const;
    // Error, a line break, then Response; the line break is always there.
    std::string GetFullLog() const;

    std::int64_t RequestId = 0;
    NetworkEnumerators::RequestType RequestType = NetworkEnumerators::RequestType::GET;
    std::vector<std::any> Parameters;
    std::string Response;
    std::string Error;
    std::int64_t ResponseCode = 0;
};

}  // namespace Quillmoor::Plugins::Networking

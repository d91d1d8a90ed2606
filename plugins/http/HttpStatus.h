// Standard reason phrases of HTTP status codes, for the error texts of failed requests.
#pragma once
#include <string_view>

namespace Quillmoor::Plugins::Networking {

class HttpStatus {
public:
    // The phrase registered for the code ("Not Found" for 404); "Unknown Status" for any other.
    static std::string_view ReasonPhrase(long code);
};

}  // namespace Quillmoor::Plugins::Networking

// The plug-in's enumerations. A request type's name is the HTTP verb sent for it, so VerbOf is the
// only place the verbs are spelled.
#pragma once
#include <cstdint>
#include <string_view>

namespace Quillmoor::Plugins::Networking {

struct NetworkEnumerators {
    // CREATE is not a standard verb; it is sent literally all the same.
    enum class RequestType : std::int32_t { GET = 0, POST = 1, DELETE = 2, CREATE = 3, PATCH = 4, PUT = 5 };

    // WWW is the legacy form-style transport; WEB_REQUEST is the one in use.
    enum class NetworkMethod : std::int32_t { WWW = 0, WEB_REQUEST = 1 };

    static constexpr std::string_view VerbOf(RequestType type) {
        switch (type) {
            case RequestType::GET: return "GET";
            case RequestType::POST: return "POST";
            case RequestType::DELETE: return "DELETE";
            case RequestType::CREATE: return "CREATE";
            case RequestType::PATCH: return "PATCH";
            case RequestType::PUT: return "PUT";
        }
        return "";
    }
};

}  // namespace Quillmoor::Plugins::Networking

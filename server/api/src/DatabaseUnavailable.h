// The database cannot be reached (a connection that stays broken after a reconnect): the call
// answers HTTP 503 rather than blaming the request.
#pragma once
#include <stdexcept>

namespace Quillmoor::Lanefall::Api {

class DatabaseUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Quillmoor::Lanefall::Api

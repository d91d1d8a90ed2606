// An expected failure of one call: the caller answers {"status":false,"data":<what()>}. The text is
// short, meant for the player, and never holds a secret.
#pragma once
#include <stdexcept>

namespace Quillmoor::Lanefall::Api {

class ApiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Quillmoor::Lanefall::Api

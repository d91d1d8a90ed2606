// The signed-in user's session as the player controller holds it.
#pragma once
#include <string>

namespace Quillmoor::Lanefall {

struct User {
    std::string Id;
    std::string Token;
    bool IsLoggedIn = false;
    bool IsLocalUser = false;
};

}  // namespace Quillmoor::Lanefall

// A new account.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

// Has no AuthRequest base and so no token entry: a new user has no session yet. SignInRequestData
// uses the same email and password names.
struct SignUpRequestData {
    std::string email;
    std::string username;
    std::string password;

    static const JsonFields<SignUpRequestData>& Fields() {
        static const JsonFields<SignUpRequestData> fields{
            {"email", &SignUpRequestData::email},
            {"username", &SignUpRequestData::username},
            {"password", &SignUpRequestData::password},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

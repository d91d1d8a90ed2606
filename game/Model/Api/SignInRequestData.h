// Sign-in with a remembered or typed e-mail and password.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct SignInRequestData {
    std::string email;
    std::string password;

    static const JsonFields<SignInRequestData>& Fields() {
        static const JsonFields<SignInRequestData> fields{
            {"email", &SignInRequestData::email},
            {"password", &SignInRequestData::password},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

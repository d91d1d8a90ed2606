// Asks the server to mail a password reset.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct ResetPasswordRequestData {
    std::string email;

    static const JsonFields<ResetPasswordRequestData>& Fields() {
        static const JsonFields<ResetPasswordRequestData> fields{
            {"email", &ResetPasswordRequestData::email},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

// A payload that carries the session token; the token travels in the body, never as a header.
#pragma once
#include <string>

#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct AuthRequest {
    std::string token;

    // The token as a member of a derived payload, for that payload's field list.
    template <class Derived> static std::string Derived::*TokenOf() { return &AuthRequest::token; }

    static const JsonFields<AuthRequest>& Fields() {
        static const JsonFields<AuthRequest> fields{
            {"token", &AuthRequest::token},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

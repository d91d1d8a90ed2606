// The claims of a session token. No call answers with it; the session code reads tokens into it.
#pragma once
#include <map>
#include <string>

#include "game/Model/Json/JsonFields.h"

namespace Quillmoor::Lanefall {

struct ServerToken {
    std::string iss;
    std::string aud;
    std::string iat;
    std::string nbf;
    std::string exp;
    std::map<std::string, std::string> data;

    static const JsonFields<ServerToken>& Fields() {
        static const JsonFields<ServerToken> fields{
            {"iss", &ServerToken::iss},
            {"aud", &ServerToken::aud},
            {"iat", &ServerToken::iat},
            {"nbf", &ServerToken::nbf},
            {"exp", &ServerToken::exp},
            {"data", &ServerToken::data},
        };
        return fields;
    }
};

}  // namespace Quillmoor::Lanefall

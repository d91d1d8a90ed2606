// Reads the claims of a session token (a compact JSON Web Token) without checking its signature:
// the signing secret exists only on the server, so the client cannot check it and trusts only the
// server's own answers (VerifyToken) about whether a token is still good.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/Model/Json/JsonValue.h"

namespace Quillmoor::Lanefall::Helpers {

class TokenDecoder {
public:
    struct Claims {
        // `data.Id`, as text (a number is written in decimal); empty when absent.
        std::string userId;
        // `exp` in Unix seconds; none when absent or not a number.
        std::optional<double> expiresAt;
    };

    // Every claim of the token's payload as a JSON object; none when the text is not a token.
    static std::optional<JsonNode> DecodePayload(std::string_view token);
    // The two claims the session uses; none when the text is not a token.
    static std::optional<Claims> Decode(std::string_view token);
};

}  // namespace Quillmoor::Lanefall::Helpers

/*
 * Parses a token with libjwt and picks out the user id and expiry. DecodePayload turns the token's
 * grants into a JSON object, and Decode reads its two claims from that. Failure to parse gives an
 * empty optional, while a missing claim only leaves its field unset.
 */
#include "game/Tools/TokenDecoder.h"

#include <jwt.h>

#include <cstdlib>
#include <memory>

#include "game/Model/Json/JsonSerializer.h"

namespace Quillmoor::Lanefall::Helpers {

namespace {
// Lets unique_ptr release the libjwt handle on every return path.
struct JwtFree {
    void operator()(jwt_t* jwt) const { jwt_free(jwt); }
};
struct TextFree {
    void operator()(char* text) const { std::free(text); }
};
}  // namespace

std::optional<JsonNode> TokenDecoder::DecodePayload(std::string_view token) {
    // libjwt stops at a NUL, so a token with one inside would be read as a shorter one.
    if (token.empty() || token.find('\0') != std::string_view::npos) return std::nullopt;
    // libjwt needs a NUL-terminated string, which a string_view does not guarantee.
    const std::string text(token);
    jwt_t* raw = nullptr;
    // A null key makes libjwt skip the signature check.
    if (jwt_decode(&raw, text.c_str(), nullptr, 0) != 0 || !raw) return std::nullopt;
    std::unique_ptr<jwt_t, JwtFree> jwt(raw);
    // A null name asks for all the grants at once; the returned text belongs to the caller and has
    // to be freed.
    std::unique_ptr<char, TextFree> grants(jwt_get_grants_json(jwt.get(), nullptr));
    if (!grants) return std::nullopt;
    auto payload = JsonSerializer::Parse(grants.get());
    if (!payload || !payload->is_object()) return std::nullopt;
    return std::move(*payload);
}

std::optional<TokenDecoder::Claims> TokenDecoder::Decode(std::string_view token) {
    auto payload = DecodePayload(token);
    if (!payload) return std::nullopt;
    Claims claims;
    if (auto data = payload->find("data"); data != payload->end() && data->is_object()) {
        if (auto id = data->find("Id"); id != data->end()) {
            // dump() would put quotes around a string, so strings are read with get; the number 42
            // becomes "42". Other types leave the id empty.
            if (id->is_string()) claims.userId = id->get<std::string>();
            else if (id->is_number_integer()) claims.userId = id->dump();
        }
    }
    if (auto exp = payload->find("exp"); exp != payload->end() && exp->is_number()) claims.expiresAt = exp->get<double>();
    return claims;
}

}  // namespace Quillmoor::Lanefall::Helpers

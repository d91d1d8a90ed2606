// The request body as the server reads it: the protocol's ApiEnvelope (compact JSON, standard
// Base64 with padding, rotated by a tail count T and a head count H), its refusals turned into the
// caller's ApiError.
#pragma once
#include <string>
#include <string_view>

#include "protocol/api/ApiEnvelope.h"

namespace Quillmoor::Lanefall::Api {

class Envelope {
public:
    // Throws std::invalid_argument for negative counts.
    Envelope(int tail, int head) : envelope_(tail, head) {}

    // The body the client would send for this JSON text (tests, tools, load generators).
    std::string Encode(std::string_view json) const { return envelope_.Encode(json); }
    // The JSON text of a body; throws ApiError when the body is too short or not Base64.
    std::string Decode(std::string_view body) const;

    static std::string Base64Encode(std::string_view bytes);
    // Strict: standard alphabet, length a multiple of 4, "=" only as the final padding; throws ApiError.
    static std::string Base64Decode(std::string_view text);

private:
    Protocol::ApiEnvelope envelope_;
};

}  // namespace Quillmoor::Lanefall::Api

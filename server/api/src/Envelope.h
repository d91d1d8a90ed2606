// The request body's obfuscation, shared with the client: compact JSON, standard Base64 with padding,
// then the text rotated by a tail count T and a head count H (last T + middle + first H). It hides
// nothing from a determined reader; it only has to be undone exactly.
#pragma once
#include <string>
#include <string_view>

namespace Quillmoor::Lanefall::Api {

class Envelope {
public:
    // Throws std::invalid_argument for negative counts.
    Envelope(int tail, int head);

    // The body the client would send for this JSON text (tests, tools, load generators).
    std::string Encode(std::string_view json) const;
    // The JSON text of a body; throws ApiError when the body is too short or not Base64.
    std::string Decode(std::string_view body) const;

    static std::string Base64Encode(std::string_view bytes);
    // Strict: standard alphabet, length a multiple of 4, "=" only as the final padding.
    static std::string Base64Decode(std::string_view text);

private:
    std::size_t tail_;
    std::size_t head_;
};

}  // namespace Quillmoor::Lanefall::Api

// The API request body: the envelope's compact JSON text, standard Base64 with padding, then the
// Base64 text rotated by a tail count T and a head count H (its last T characters, the middle, its
// first H). It hides nothing from a determined reader; it only has to be undone exactly. The
// counts are deployment settings, shared by the client and the server.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Quillmoor::Lanefall::Protocol {

class ApiEnvelope {
public:
    // Throws std::invalid_argument for negative counts.
    ApiEnvelope(int tail, int head);
    ApiEnvelope(std::size_t tail, std::size_t head) : tail_(tail), head_(head) {}

    // The body for a JSON text; throws std::invalid_argument when its Base64 is shorter than T + H.
    std::string Encode(std::string_view json) const;
    // The JSON text of a body; throws MalformedText ("body too short", "body is not Base64").
    std::string Decode(std::string_view body) const;

    // The last `tail` characters, the middle, then the first `head`; throws std::invalid_argument
    // for a text shorter than tail + head.
    static std::string Rotate(std::string_view text, std::size_t tail, std::size_t head);
    // Undoes Rotate; throws MalformedText for a text shorter than tail + head.
    static std::string Unrotate(std::string_view text, std::size_t tail, std::size_t head);

    std::size_t tail() const { return tail_; }
    std::size_t head() const { return head_; }

private:
    std::size_t tail_;
    std::size_t head_;
};

}  // namespace Quillmoor::Lanefall::Protocol

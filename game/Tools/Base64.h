// The protocol's Base64 (RFC 4648, with padding, no line breaks) for the client's own stores. Decoding is strict like the platform's
// own: white space is skipped, anything else that is not Base64 is an error.
#pragma once
#include <string>
#include <string_view>

namespace Quillmoor::Lanefall::Helpers {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Throws std::invalid_argument for a character outside the alphabet, misplaced padding, or a
    // length (without white space) that is not a multiple of four.
    static std::string Decode(std::string_view text);
};

}  // namespace Quillmoor::Lanefall::Helpers

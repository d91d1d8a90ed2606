// Standard Base64 (RFC 4648: the + / alphabet, "=" padding, no line breaks) as every Lanefall wire
// format writes it. Decoding is strict; a reader that tolerates white space strips it first.
#pragma once
#include <string>
#include <string_view>

namespace Quillmoor::Lanefall::Protocol {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Throws MalformedText for a length that is not a multiple of four, a character outside the
    // alphabet, or padding anywhere but the last two places.
    static std::string Decode(std::string_view text);
};

}  // namespace Quillmoor::Lanefall::Protocol

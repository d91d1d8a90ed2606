/*
 * Forwards to the protocol's Base64; Decode adds the skipping of white space and its own exception
 * type.
 */
#include "game/Tools/Base64.h"

#include <stdexcept>

#include "protocol/Base64.h"
#include "protocol/MalformedText.h"

namespace Quillmoor::Lanefall::Helpers {

std::string Base64::Encode(std::string_view bytes) { return Protocol::Base64::Encode(bytes); }

std::string Base64::Decode(std::string_view text) {
    // The protocol's decoder sees only what is left: "QU Jj" reaches it as "QUJj".
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') symbols += c;
    try {
        return Protocol::Base64::Decode(symbols);
    } catch (const Protocol::MalformedText& e) {
        throw std::invalid_argument(std::string("the input is not a valid Base64 string: ") + e.what());
    }
}

}  // namespace Quillmoor::Lanefall::Helpers

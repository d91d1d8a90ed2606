// Wire text that does not decode: the reason is short and names no content of the text.
#pragma once
#include <stdexcept>

namespace Quillmoor::Lanefall::Protocol {

class MalformedText : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Quillmoor::Lanefall::Protocol

#include "server/api/src/Envelope.h"

#include "protocol/Base64.h"
#include "protocol/MalformedText.h"
#include "server/api/src/ApiError.h"

namespace Quillmoor::Lanefall::Api {

std::string Envelope::Decode(std::string_view body) const {
    try {
        return envelope_.Decode(body);
    } catch (const Protocol::MalformedText& e) {
        throw ApiError(e.what());
    }
}

std::string Envelope::Base64Encode(std::string_view bytes) { return Protocol::Base64::Encode(bytes); }

std::string Envelope::Base64Decode(std::string_view text) {
    if (text.empty()) throw ApiError("body is not Base64");
    try {
        return Protocol::Base64::Decode(text);
    } catch (const Protocol::MalformedText&) {
        throw ApiError("body is not Base64");
    }
}

}  // namespace Quillmoor::Lanefall::Api

/*
 * Finds rows of kApiCalls by linear scan; an unknown name gives nullptr, but a number without a
 * row, such as 17, throws.
 */
#include "protocol/api/ApiCalls.h"

#include <stdexcept>
#include <string>

namespace Quillmoor::Lanefall::Protocol {

const ApiCallInfo* FindApiCall(std::string_view name) {
    for (const ApiCallInfo& call : kApiCalls)
        if (call.name == name) return &call;
    return nullptr;
}

const ApiCallInfo& ApiCallOf(ApiCallId id) {
    for (const ApiCallInfo& call : kApiCalls)
        if (call.id == id) return call;
    throw std::out_of_range("no API call numbered " + std::to_string(static_cast<std::int32_t>(id)));
}

}  // namespace Quillmoor::Lanefall::Protocol

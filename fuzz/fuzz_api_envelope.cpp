// The API server's reading of a request body, as ApiDispatcher::Read and the calls' payload readers
// do it: undo the rotation and the Base64, parse the envelope, find the call by its `api` name and
// read every member the call's payload names in each way a handler reads one. A refusal is an
// ApiError; anything else escaping is a defect (the server would answer "server error").
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "protocol/api/ApiCalls.h"
#include "server/api/src/ApiError.h"
#include "server/api/src/Envelope.h"
#include "server/api/src/RequestReader.h"

using namespace Quillmoor::Lanefall;
using Api::ApiError;
using Api::RequestReader;

namespace {

// Each reading of a member on its own: one refusal must not hide the others.
template <class Read> void Try(Read read) {
    try {
        read();
    } catch (const ApiError&) {
    }
}

void ReadPayload(const nlohmann::json& envelope, const Protocol::ApiCallInfo& call) {
    const nlohmann::json* data = RequestReader::Find(envelope, "data");
    static const nlohmann::json null;
    const RequestReader reader(data ? *data : null, "data");
    for (std::string_view name : call.request) {
        Try([&] { (void)reader.String(name); });
        Try([&] { (void)reader.FreeText(name); });
        Try([&] { (void)reader.Int(name); });
        Try([&] { (void)reader.Bool(name); });
        Try([&] { (void)reader.Object(name); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(bytes), size);
    // The deployed rotation counts (server/config/server.json).
    static const Api::Envelope envelope(7, 3);
    Try([&] { (void)Api::Envelope::Base64Decode(body); });
    try {
        const nlohmann::json request = nlohmann::json::parse(envelope.Decode(body), nullptr, false);
        if (request.is_discarded()) return 0;
        const std::string api = RequestReader(request, "request").String("api");
        const Protocol::ApiCallInfo* call = Protocol::FindApiCall(api);
        if (!call) return 0;
        Try([&] { ReadPayload(request, *call); });
    } catch (const ApiError&) {
    }
    return 0;
}

// The request envelope's JSON text read into a document. Nearly every call the client makes is
// {"api":"NAME","data":{"token":"TOKEN"}} in compact form with both texts plain ASCII: that shape is
// taken apart directly, giving the very document the JSON parser would, without its work per
// character (the largest share of a GetUserData in profiles). Anything else goes to the parser.
#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace Quillmoor::Lanefall::Api {

class EnvelopeJson {
public:
    // What nlohmann::json::parse(text, nullptr, false) gives: a discarded value for text that is not JSON.
    static nlohmann::json Parse(std::string_view text);
};

}  // namespace Quillmoor::Lanefall::Api

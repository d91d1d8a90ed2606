#include "game/Model/Json/JsonSerializer.h"

namespace Quillmoor::Lanefall {

ParseResult<JsonNode> JsonSerializer::Parse(std::string_view text) {
    try {
        return ParseResult<JsonNode>::Success(JsonNode::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        return ParseResult<JsonNode>::Failure(std::string("invalid JSON: ") + e.what());
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond a double's range ("1e999") is refused with this error instead.
        return ParseResult<JsonNode>::Failure(std::string("invalid JSON: ") + e.what());
    }
}

std::string JsonSerializer::Dump(const JsonNode& node, bool indented) {
    return node.dump(indented ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Quillmoor::Lanefall

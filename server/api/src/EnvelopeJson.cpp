#include "server/api/src/EnvelopeJson.h"

#include <algorithm>

namespace Quillmoor::Lanefall::Api {

namespace {
constexpr std::string_view kHead = R"({"api":")";
constexpr std::string_view kMiddle = R"(","data":{"token":")";
constexpr std::string_view kTail = R"("}})";

// A JSON string's content that means itself: printable ASCII without quote or backslash.
bool Plain(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; });
}
}  // namespace

nlohmann::json EnvelopeJson::Parse(std::string_view text) {
    if (text.size() >= kHead.size() + kMiddle.size() + kTail.size() && text.substr(0, kHead.size()) == kHead &&
        text.substr(text.size() - kTail.size()) == kTail) {
        const std::string_view inner = text.substr(kHead.size(), text.size() - kHead.size() - kTail.size());
        // The name holds no quote, so the first `","data"...` ends it.
        const std::size_t middle = inner.find(kMiddle);
        if (middle != std::string_view::npos) {
            const std::string_view api = inner.substr(0, middle);
            const std::string_view token = inner.substr(middle + kMiddle.size());
            if (Plain(api) && Plain(token)) {
                nlohmann::json envelope;
                envelope["api"] = std::string(api);
                envelope["data"]["token"] = std::string(token);
                return envelope;
            }
        }
    }
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace Quillmoor::Lanefall::Api

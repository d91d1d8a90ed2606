/*
 * Copies the format from left to right and swaps in arguments as it meets placeholders; inserted
 * text is never scanned again.
 */
#include "game/UI/Elements/PlaceholderText.h"

namespace Quillmoor::Lanefall {

std::string PlaceholderText::Format(const std::string& format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t close = format[at] == '{' ? format.find('}', at + 1) : std::string::npos;
        // One or two characters between the braces: "{7}" and "{12}" pass, "{}" and "{123}" are
        // copied as text. This also keeps std::stoi within range.
        if (close != std::string::npos && close > at + 1 && close - at <= 3) {
            const std::string digits = format.substr(at + 1, close - at - 1);
            bool number = true;
            // Digits only, since std::stoi would also take a sign or leading spaces.
            for (char c : digits) number = number && c >= '0' && c <= '9';
            if (number && static_cast<std::size_t>(std::stoi(digits)) < arguments.size()) {
                out += arguments[static_cast<std::size_t>(std::stoi(digits))];
                at = close + 1;
                continue;
            }
        }
        out += format[at++];
    }
    return out;
}

}  // namespace Quillmoor::Lanefall

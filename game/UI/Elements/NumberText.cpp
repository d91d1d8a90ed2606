#include "game/UI/Elements/NumberText.h"

#include <cmath>
#include <cstdio>

namespace Quillmoor::Lanefall {

std::string NumberText::Format(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    if (decimals < 0) decimals = 0;
    if (decimals > 6) decimals = 6;
    // Printing at the wanted precision rounds away the noise below it; the shortest round-trip
    // text of the raw value would keep it.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out(text);
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0') out.pop_back();
        if (!out.empty() && out.back() == '.') out.pop_back();
    }
    if (out == "-0") out = "0";
    return out;
}

}  // namespace Quillmoor::Lanefall

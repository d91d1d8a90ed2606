/*
 * Turns amounts into display text, rounding to hundredths first and then choosing between the
 * whole and the decimal form. NaN and infinities print as "0".
 */
#include "game/UI/Popup/AmountText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace Quillmoor::Lanefall::AmountText {

std::string Of(double value) {
    if (!std::isfinite(value)) return "0";
    const double hundredths = std::round(value * 100.0);
    if (std::fmod(hundredths, 100.0) == 0.0) {
        char whole[32];
        std::snprintf(whole, sizeof whole, "%.0f", hundredths / 100.0);
        std::string text = whole;
        // A tiny negative such as -0.001 rounds to negative zero, which would print as "-0".
        return text == "-0" ? "0" : text;
    }
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", hundredths / 100.0);
    // 0.3 arrives as "0.30" and loses one zero. Whole values have returned above, so a nonzero
    // decimal stops the loop before the point.
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    return text;
}

// any_cast matches the exact stored type, so an unsigned or a bool throws as well.
std::string Of(const std::any& value, const std::string& what) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* text = std::any_cast<const char*>(&value)) return *text;
    if (const auto* number = std::any_cast<int>(&value)) return std::to_string(*number);
    if (const auto* number = std::any_cast<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* number = std::any_cast<float>(&value)) return Of(static_cast<double>(*number));
    if (const auto* number = std::any_cast<double>(&value)) return Of(*number);
    throw std::invalid_argument(what + " is neither a text nor a number");
}

}  // namespace Quillmoor::Lanefall::AmountText

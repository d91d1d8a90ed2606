// Numbers as a player reads them: at most a few decimals, no trailing zeros and none of the binary
// rounding noise a float or double carries (0.29 * 100 shows "29", not "28.999999999999996").
#pragma once
#include <string>

namespace Quillmoor::Lanefall {

class NumberText {
public:
    // `value` rounded to `decimals` places (0 to 6), trailing zeros dropped; "-0" is "0".
    static std::string Format(double value, int decimals = 2);
};

}  // namespace Quillmoor::Lanefall

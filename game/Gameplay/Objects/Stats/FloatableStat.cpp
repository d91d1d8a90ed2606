/*
 * Turns the construction-time value, not the current one, into text with std::to_chars, which
 * ignores the locale.
 */
#include "game/Gameplay/Objects/Stats/FloatableStat.h"

#include <charconv>

namespace Quillmoor::Lanefall {

std::string FloatableStat::ToString() const {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, Stat<float>::Value());
    return std::string(text, result.ptr);
}

}  // namespace Quillmoor::Lanefall

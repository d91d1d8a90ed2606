// A signed duration in 100-nanosecond ticks, formatted with .NET-style time-span formats: custom
// ones such as "hh\:mm\:ss" (d..dddddddd h hh m mm s ss f..fffffff F..FFFFFFF, 'quoted' text, \c
// escapes, %c; any other character must be escaped) or the standard "c", "g" and "G".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Quillmoor::Lanefall::Helpers {

struct TimeSpan {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    std::int64_t ticks = 0;

    // Throws std::out_of_range when the duration does not fit.
    static TimeSpan FromSeconds(std::int64_t seconds);

    std::int64_t Days() const { return ticks / (kTicksPerSecond * 86400); }
    int Hours() const { return static_cast<int>(ticks / (kTicksPerSecond * 3600) % 24); }
    int Minutes() const { return static_cast<int>(ticks / (kTicksPerSecond * 60) % 60); }
    int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    // Ticks within the second, 0..9999999 (negative for a negative span).
    int Fraction() const { return static_cast<int>(ticks % kTicksPerSecond); }

    // Custom formats show the components without a sign. Throws std::invalid_argument for an
    // invalid format.
    std::string ToString(std::string_view format = "c") const;

    bool operator==(const TimeSpan&) const = default;
};

}  // namespace Quillmoor::Lanefall::Helpers

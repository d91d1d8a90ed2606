// A calendar date and time of day with its offset from UTC, formatted with .NET-style custom
// format strings ("MM/dd/yyyy HH:mm:ss") or the one-letter standard ones, in the invariant culture.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Quillmoor::Lanefall::Helpers {

struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;
    // Seconds east of UTC of the zone the fields are in (local time); 0 for UTC.
    int utcOffsetSeconds = 0;

    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    // The same instant in another offset (the date may change).
    DateTime WithOffset(int offsetSeconds) const;
    // Custom specifiers: yyyy yy y MMMM MMM MM M dddd ddd dd d HH H hh h mm m ss s f..fffffff
    // F..FFFFFFF tt t zzz zz z K g, ':' '/', 'quoted' "quoted" text, \c escapes and %c. A single
    // letter is a standard format (d D f F g G m o r s t T u U y). Throws std::invalid_argument
    // for an invalid format.
    std::string ToString(std::string_view format) const;

    bool operator==(const DateTime&) const = default;
};

}  // namespace Quillmoor::Lanefall::Helpers

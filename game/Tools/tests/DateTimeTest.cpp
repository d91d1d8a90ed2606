/*
 * Checks how a date and time with a UTC offset turns into text and moves between offsets. Sample
 * supplies one fixed moment, and the table tests print it through ToString, naming the failing
 * format. The remaining tests cover a fraction that vanishes, formats that must throw, and a shift
 * that crosses midnight.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/Tools/DateTime.h"

namespace Quillmoor::Lanefall::Helpers::test {
namespace {

// Tuesday 2024-03-05 14:07:09.045, two hours east of UTC.
DateTime Sample() { return DateTime{2024, 3, 5, 14, 7, 9, 45, 7200}; }

struct Case {
    const char* format;
    const char* expected;
};

TEST(DateTime, FormatsCustomPatterns) {
    // Run length decides the padding: "yyyyy" pads 2024 to "02024", and "%y" marks a lone y as a
    // custom pattern. With 45 ms, "ff" cuts .045 to "04" without rounding, while "FFFF" drops the
    // trailing zero of 0450 and prints "045".
    for (auto c : {Case{"MM/dd/yyyy HH:mm:ss", "03/05/2024 14:07:09"}, Case{"M/d/yy H:m:s", "3/5/24 14:7:9"},
                   Case{"hh:mm tt", "02:07 PM"}, Case{"h t", "2 P"}, Case{"dddd, MMMM d", "Tuesday, March 5"},
                   Case{"ddd MMM", "Tue Mar"}, Case{"yyyyy", "02024"}, Case{"%y", "24"}, Case{"y/M", "24/3"}, Case{"yyy", "2024"},
                   Case{"HH:mm:ss.fff", "14:07:09.045"}, Case{"ss.FFFF", "09.045"}, Case{"ss.ff", "09.04"},
                   Case{"zzz z zz K", "+02:00 +2 +02 +02:00"}, Case{"'Day' d \"of\" M", "Day 5 of 3"},
                   Case{"\\d\\a\\y d", "day 5"}, Case{"%d", "5"}, Case{"'it''s'", "its"}, Case{"gg yyyy", "A.D. 2024"},
                   Case{"yyyy-MM-ddTHH", "2024-03-05T14"}})
        EXPECT_EQ(Sample().ToString(c.format), c.expected) << c.format;
}

TEST(DateTime, FormatsStandardPatternsInTheInvariantCulture) {
    // "U" converts to UTC before printing, so 14:07:09 at two hours east comes out as 12:07:09.
    // The empty format gives the same text as "G".
    for (auto c : {Case{"d", "03/05/2024"}, Case{"D", "Tuesday, 05 March 2024"}, Case{"G", "03/05/2024 14:07:09"},
                   Case{"t", "14:07"}, Case{"s", "2024-03-05T14:07:09"}, Case{"o", "2024-03-05T14:07:09.0450000+02:00"},
                   Case{"U", "Tuesday, 05 March 2024 12:07:09"}, Case{"y", "2024 March"}, Case{"", "03/05/2024 14:07:09"}})
        EXPECT_EQ(Sample().ToString(c.format), c.expected) << c.format;
}

TEST(DateTime, AnAllZeroTrimmedFractionDropsItsPoint) {
    DateTime t = Sample();
    t.millisecond = 0;
    EXPECT_EQ(t.ToString("HH:mm:ss.FFF"), "14:07:09");
}

TEST(DateTime, RefusesInvalidFormats) {
    // In turn: an unknown single letter, a quote that is never closed, a backslash with nothing to
    // escape, a percent sign with no specifier, and a run of eight f's.
    for (const char* format : {"x", "'open", "HH\\", "%", "ffffffff"})
        EXPECT_THROW(Sample().ToString(format), std::invalid_argument) << format;
}

TEST(DateTime, ShiftsOffsetsAcrossDays) {
    DateTime t{2023, 12, 31, 23, 30, 0, 0, 0};
    DateTime shifted = t.WithOffset(3600);
    // 23:30 plus one hour carries through day, month and year. The instant stays the same, so
    // shifting back to offset 0 must restore every field.
    EXPECT_EQ(shifted, (DateTime{2024, 1, 1, 0, 30, 0, 0, 3600}));
    EXPECT_EQ(shifted.DayOfWeek(), 1);
    EXPECT_EQ(shifted.WithOffset(0), t);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Helpers::test

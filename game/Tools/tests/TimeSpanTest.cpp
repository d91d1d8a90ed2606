/*
 * Checks how TimeSpan turns whole seconds into text under custom and standard format strings, and
 * which formats and durations it refuses with an exception. The formatting tests run a table of
 * cases through FromSeconds and ToString, and print the seconds and the format when a case fails.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/Tools/TimeSpan.h"

namespace Quillmoor::Lanefall::Helpers::test {
namespace {

struct Case {
    std::int64_t seconds;
    const char* format;
    const char* expected;
};

// Custom patterns drop what they do not ask for: 90061 s is 1 day, 1 h, 1 min and 1 s, yet
// hh:mm:ss gives 01:01:01. The sign is dropped too, so a minus has to be written as a literal.
TEST(TimeSpan, FormatsCustomPatterns) {
    for (auto c : {Case{3725, "hh\\:mm\\:ss", "01:02:05"}, Case{0, "hh\\:mm\\:ss", "00:00:00"},
                   Case{90061, "hh\\:mm\\:ss", "01:01:01"}, Case{90061, "d\\.hh\\:mm\\:ss", "1.01:01:01"},
                   Case{90061, "dd' days 'h'h'", "01 days 1h"}, Case{59, "m\\:ss", "0:59"}, Case{605, "mm\\:ss", "10:05"},
                   Case{7, "%s", "7"}, Case{-3725, "hh\\:mm\\:ss", "01:02:05"}, Case{-3725, "\\-h\\:mm", "-1:02"},
                   Case{5, "ss\\.fff", "05.000"}, Case{5, "ss'.'FFF", "05."}, Case{864000, "ddd", "010"}})
        EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).ToString(c.format), c.expected) << c.seconds << " " << c.format;
}

TEST(TimeSpan, FormatsStandardPatterns) {
    for (auto c : {Case{3725, "c", "01:02:05"}, Case{90061, "c", "1.01:01:01"}, Case{-3725, "c", "-01:02:05"},
                   Case{3725, "g", "1:02:05"}, Case{90061, "g", "1:1:01:01"}, Case{3725, "G", "0:01:02:05.0000000"},
                   Case{3725, "", "01:02:05"}})
        EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).ToString(c.format), c.expected) << c.seconds << " " << c.format;
}

TEST(TimeSpan, RefusesInvalidFormats) {
    for (const char* format : {"hh:mm:ss", "hhh", "x", "'open", "ddddddddd", "ffffffff", "hh\\", "%", "%%"})
        EXPECT_THROW(TimeSpan::FromSeconds(3725).ToString(format), std::invalid_argument) << format;
}

TEST(TimeSpan, RefusesDurationsThatDoNotFit) {
    EXPECT_THROW(TimeSpan::FromSeconds(INT64_MAX / 1000), std::out_of_range);
    // A century is 3153600000 s, more than a signed 32-bit integer holds; LL keeps the product
    // itself from overflowing.
    EXPECT_NO_THROW(TimeSpan::FromSeconds(100LL * 365 * 86400));
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Helpers::test

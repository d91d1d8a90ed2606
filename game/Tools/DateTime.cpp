/*
 * Turns a DateTime into text by walking a format string one run of equal letters at a time.
 * ToString settles which pattern applies, expanding a one-letter standard format, and Custom then
 * appends the piece for each run and moves on by the characters it used. DayOfWeek supplies the
 * index for day names, and WithOffset moves the fields to UTC for the standard format 'U'. A
 * malformed format ends in the exception thrown by BadFormat.
 */
#include "game/Tools/DateTime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "game/Tools/FormatText.h"

namespace Quillmoor::Lanefall::Helpers {

namespace {

// Indexed by DayOfWeek(), so Sunday must stay first. Custom takes the first three letters as the
// short form, here and in the month names.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

constexpr std::string_view kKind = "date and time";

[[noreturn]] void BadFormat(std::string_view format) { FormatText::BadFormat(kKind, format); }
std::size_t AppendQuoted(std::string_view format, std::size_t at, std::string& out) {
    return FormatText::AppendQuoted(kKind, format, at, out);
}
using FormatText::Padded;
using FormatText::RepeatCount;

std::string_view StandardPattern(char letter) {
    switch (letter) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'm': case 'M': return "MMMM dd";
        case 'o': case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r': case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y': case 'Y': return "yyyy MMMM";
        default: return {};
    }
}

// Picks the form by the run length: 19800 seconds is 330 minutes, giving "+5" for 1, "+05" for 2
// and "+05:30" for 3 or more. Seconds beyond a whole minute are dropped.
std::string Offset(int seconds, std::size_t count) {
    char sign = seconds < 0 ? '-' : '+';
    int minutes = std::abs(seconds) / 60;
    if (count == 1) return sign + std::to_string(minutes / 60);
    std::string text = sign + Padded(minutes / 60, 2);
    return count == 2 ? text : text + ":" + Padded(minutes % 60, 2);
}

std::string Custom(const DateTime& t, std::string_view format) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Cases that handle one character at a time set n back to 1, otherwise the step at the end
        // of the loop would skip the rest of the run.
        std::size_t n = RepeatCount(format, i);
        switch (c) {
            case 'y': out += n <= 2 ? Padded(t.year % 100, static_cast<int>(n)) : Padded(t.year, static_cast<int>(n)); break;
            case 'M':
                if (n <= 2) out += Padded(t.month, static_cast<int>(n));
                else out += n == 3 ? std::string(kMonthNames[t.month - 1], 3) : kMonthNames[t.month - 1];
                break;
            case 'd':
                if (n <= 2) out += Padded(t.day, static_cast<int>(n));
                else out += n == 3 ? std::string(kDayNames[t.DayOfWeek()], 3) : kDayNames[t.DayOfWeek()];
                break;
            case 'H': out += Padded(t.hour, n == 1 ? 1 : 2); break;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            case 'h': out += Padded(t.hour % 12 == 0 ? 12 : t.hour % 12, n == 1 ? 1 : 2); break;
            case 'm': out += Padded(t.minute, n == 1 ? 1 : 2); break;
            case 's': out += Padded(t.second, n == 1 ? 1 : 2); break;
            case 'f':
            case 'F': {
                if (n > 7) BadFormat(format);
                // Seven digits are built and then cut, not rounded: 45 ms becomes "0450000", so ff
                // gives "04". Padding to three digits first keeps the leading zero.
                std::string digits = Padded(t.millisecond, 3) + "0000";
                digits.resize(n);
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // An all-zero fraction drops the point written before it, too.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': out += n == 1 ? std::string(1, t.hour < 12 ? 'A' : 'P') : (t.hour < 12 ? "AM" : "PM"); break;
            case 'z': out += Offset(t.utcOffsetSeconds, n); break;
            case 'K': out += Offset(t.utcOffsetSeconds, 3); n = 1; break;
            case 'g': out += "A.D."; break;
            case ':': out += ':'; n = 1; break;
            case '/': out += '/'; n = 1; break;
            case '\'':
            case '"': n = AppendQuoted(format, i, out); break;
            // Lets one specifier stand alone: "d" is a standard format, while "%d" is the day
            // number. The recursive call gets a single character and goes to Custom, past the
            // standard formats.
            case '%':
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat(format);
                out += Custom(t, format.substr(i + 1, 1));
                n = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) BadFormat(format);
                out += format[i + 1];
                n = 2;
                break;
            default: out += c; n = 1; break;
        }
        i += n;
    }
    return out;
}

}  // namespace

int DateTime::DayOfWeek() const {
    using namespace std::chrono;
    // The chrono types are spelled out in full because the members year, month and day hide their
    // short names here.
    sys_days days = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                   std::chrono::day{static_cast<unsigned>(day)}};
    return static_cast<int>(weekday{days}.c_encoding());
}

DateTime DateTime::WithOffset(int offsetSeconds) const {
    using namespace std::chrono;
    sys_days days = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                   std::chrono::day{static_cast<unsigned>(day)}};
    // Taking off the old offset gives UTC, and adding the new one gives the wanted local time:
    // 01:00 on 1 March 2024 at offset 7200 becomes 23:00 on 29 February at offset 0.
    sys_seconds instant = days + hours{hour} + minutes{minute} + seconds{second} - seconds{utcOffsetSeconds};
    sys_seconds shifted = instant + seconds{offsetSeconds};
    // Rounding down, not toward zero, keeps the time of day non-negative before 1970: -1 second
    // falls on 1969-12-31 at 23:59:59.
    auto date = floor<std::chrono::days>(shifted);
    year_month_day ymd{date};
    hh_mm_ss clock{shifted - date};
    // The copy carries the milliseconds over, since offsets in whole seconds cannot change them.
    DateTime out = *this;
    out.year = static_cast<int>(ymd.year());
    out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.hour = static_cast<int>(clock.hours().count());
    out.minute = static_cast<int>(clock.minutes().count());
    out.second = static_cast<int>(clock.seconds().count());
    out.utcOffsetSeconds = offsetSeconds;
    return out;
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "G";
    // One character is always read as a standard format, so an unknown letter throws instead of
    // being copied out.
    if (format.size() == 1) {
        std::string_view pattern = StandardPattern(format[0]);
        if (pattern.empty()) BadFormat(format);
        return Custom(format[0] == 'U' ? WithOffset(0) : *this, pattern);
    }
    return Custom(*this, format);
}

}  // namespace Quillmoor::Lanefall::Helpers

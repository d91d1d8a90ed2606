/*
 * Turns a tick count into text, either through a custom format walked specifier by specifier or
 * through a one-letter standard format. ToString chooses between the two and builds the standard
 * forms out of Custom and FractionDigits, adding the sign itself. Invalid formats end in
 * BadFormat, which throws.
 */
#include "game/Tools/TimeSpan.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "game/Tools/FormatText.h"

namespace Quillmoor::Lanefall::Helpers {

namespace {

constexpr std::string_view kKind = "time span";

// Being noreturn, it can close a switch branch or a function that must return a value.
[[noreturn]] void BadFormat(std::string_view format) { FormatText::BadFormat(kKind, format); }
std::size_t AppendQuoted(std::string_view format, std::size_t at, std::string& out) {
    return FormatText::AppendQuoted(kKind, format, at, out);
}
using FormatText::Padded;
using FormatText::RepeatCount;

// The first `count` of the seven fraction digits; for 'F' without trailing zeros.
std::string FractionDigits(int fraction, std::size_t count, bool trimZeros) {
    // Padding to seven digits first keeps leading zeros: 500000 ticks (0.05 s) give "0500000", so
    // three digits are "050", or "05" when trimmed.
    std::string digits = Padded(std::abs(fraction), 7).substr(0, count);
    if (trimZeros)
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits;
}

// Components of a negative span are negative, as integer division truncates toward zero, so each
// is made positive on its own. Negating `ticks` instead would overflow for the smallest value.
std::string Custom(const TimeSpan& span, std::string_view format) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // The run length is both the minimum digit count and the step to the next specifier;
        // quotes, '%' and '\\' replace it with the number of characters they consume.
        std::size_t n = RepeatCount(format, i);
        switch (c) {
            case 'd':
                if (n > 8) BadFormat(format);
                out += Padded(std::llabs(span.Days()), n);
                break;
            case 'h':
            case 'm':
            case 's': {
                if (n > 2) BadFormat(format);
                int value = c == 'h' ? span.Hours() : c == 'm' ? span.Minutes() : span.Seconds();
                out += Padded(std::abs(value), n);
                break;
            }
            case 'f':
            case 'F':
                if (n > 7) BadFormat(format);
                out += FractionDigits(span.Fraction(), n, c == 'F');
                break;
            case '\'':
            case '"': n = AppendQuoted(format, i, out); break;
            case '%':
                // Refusing "%%" keeps the recursion one level deep. The prefix lets a single
                // specifier be used alone, as "%d", since ToString takes a one-character format as
                // a standard one.
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat(format);
                out += Custom(span, format.substr(i + 1, 1));
                n = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) BadFormat(format);
                out += format[i + 1];
                n = 2;
                break;
            default: BadFormat(format);
        }
        i += n;
    }
    return out;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(std::int64_t seconds) {
    // Checked before multiplying, because signed overflow is undefined. The limit rounds down to
    // 922337203685 seconds, a little under the int64 range in ticks.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / kTicksPerSecond;
    if (seconds > limit || seconds < -limit) throw std::out_of_range("time span of " + std::to_string(seconds) + " seconds is too long");
    return TimeSpan{seconds * kTicksPerSecond};
}

std::string TimeSpan::ToString(std::string_view format) const {
    if (format.empty()) format = "c";
    if (format.size() > 1) return Custom(*this, format);
    std::string sign = ticks < 0 ? "-" : "";
    std::int64_t days = std::llabs(Days());
    int fraction = std::abs(Fraction());
    // For -93784.5 seconds, "c" gives "-1.02:03:04.5000000", "g" gives "-1:2:03:04.5" and "G"
    // gives "-1:02:03:04.5000000". Only "G" shows zero days and a zero fraction.
    switch (format[0]) {
        case 'c':
        case 't':
        case 'T':
            return sign + (days ? std::to_string(days) + "." : "") + Custom(*this, "hh\\:mm\\:ss") +
                   (fraction ? "." + Padded(fraction, 7) : "");
        case 'g': {
            std::string digits = FractionDigits(fraction, 7, true);
            return sign + (days ? std::to_string(days) + ":" : "") + Custom(*this, "h\\:mm\\:ss") +
                   (digits.empty() ? "" : "." + digits);
        }
        case 'G': return sign + std::to_string(days) + ":" + Custom(*this, "hh\\:mm\\:ss") + "." + Padded(fraction, 7);
        default: BadFormat(format);
    }
}

}  // namespace Quillmoor::Lanefall::Helpers

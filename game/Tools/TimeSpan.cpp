#include "Tools/TimeSpan.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Quillmoor::Lanefall::Helpers {

namespace {

[[noreturn]] void BadFormat(std::string_view format) {
    throw std::invalid_argument("invalid time span format \"" + std::string(format) + "\"");
}

std::string Padded(long long value, std::size_t digits) {
    std::string text = std::to_string(value);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

std::size_t RepeatCount(std::string_view format, std::size_t at) {
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at]) ++end;
    return end - at;
}

// Appends the quoted text starting at the quote `at`; returns the characters consumed.
std::size_t AppendQuoted(std::string_view format, std::size_t at, std::string& out) {
    char quote = format[at];
    std::size_t i = at + 1;
    while (i < format.size() && format[i] != quote) {
        if (format[i] == '\\' && ++i >= format.size()) BadFormat(format);
        out += format[i++];
    }
    if (i >= format.size()) BadFormat(format);
    return i + 1 - at;
}

// The first `count` of the seven fraction digits; for 'F' without trailing zeros.
std::string FractionDigits(int fraction, std::size_t count, bool trimZeros) {
    std::string digits = Padded(std::abs(fraction), 7).substr(0, count);
    if (trimZeros)
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits;
}

std::string Custom(const TimeSpan& span, std::string_view format) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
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

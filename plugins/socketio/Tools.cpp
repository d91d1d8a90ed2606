/*
 * Holds the process's one payload cipher and the decimal arithmetic behind smart rounding. Encrypt
 * and Decrypt use the cipher that SetCipher stored and throw while there is none. For rounding,
 * ToDecimal turns a float into an integer mantissa and a scale, SmartRoundDecimal cuts places off
 * in whole numbers, and ToString or ToFloat gives the result, so no binary fraction enters the
 * cutting.
 */
#include "plugins/socketio/Tools.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "plugins/socketio/PayloadCipher.h"

namespace Quillmoor::Networking {

namespace {
std::shared_ptr<const PayloadCipher>& Cipher() {
    static std::shared_ptr<const PayloadCipher> cipher;
    return cipher;
}

const PayloadCipher& RequireCipher() {
    auto& cipher = Cipher();
    if (!cipher) throw std::logic_error("the payload cipher has no key");
    return *cipher;
}

// The float as the decimal of at most 7 significant digits it is shown as.
SmartDecimal ToDecimal(float val) {
    if (!std::isfinite(val)) return {};
    char text[64];
    // Precision 6 in scientific form gives one digit before the point and six after: 0.555 becomes
    // 5.550000e-01, so digits is 5550000, scale is 7, and stripping zeros leaves 555 with scale 3.
    auto [end, ec] = std::to_chars(text, text + sizeof text, val, std::chars_format::scientific, 6);
    if (ec != std::errc()) return {};
    std::string_view s(text, static_cast<std::size_t>(end - text));
    auto e = s.find('e');
    int exponent = std::stoi(std::string(s.substr(e + 1)));
    std::string digits;
    bool negative = false;
    for (char c : s.substr(0, e)) {
        if (c == '-') negative = true;
        else if (c != '.') digits += c;
    }
    // digits holds 7 digits d.dddddd, so the value is digits × 10^(exponent - 6).
    int scale = 6 - exponent;
    std::int64_t mantissa = std::stoll(digits);
    while (scale > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    while (scale < 0) {
        mantissa *= 10;
        ++scale;
    }
    return {negative ? -mantissa : mantissa, scale};
}
}  // namespace

std::string SmartDecimal::ToString() const {
    std::int64_t m = mantissa;
    int s = scale;
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    char digits[32];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, m < 0 ? -m : m);
    std::string_view all(digits, static_cast<std::size_t>(end - digits));
    std::string out;
    if (m < 0) out.push_back('-');
    if (s <= 0) {
        out.append(all);
        return out;
    }
    auto places = static_cast<std::size_t>(s);
    // With mantissa 5 and scale 3 the digits are too few, so two zeros are put in and the text is
    // 0.005; 1234 with scale 2 splits into 12.34.
    if (all.size() <= places) {
        out.append("0.");
        out.append(places - all.size(), '0');
        out.append(all);
    } else {
        out.append(all.substr(0, all.size() - places));
        out.push_back('.');
        out.append(all.substr(all.size() - places));
    }
    return out;
}

float SmartDecimal::ToFloat() const {
    double v = 0;
    std::string text = ToString();
    std::from_chars(text.data(), text.data() + text.size(), v);
    return static_cast<float>(v);
}

// The new cipher is built first, so a key or vector it rejects throws and leaves the earlier
// cipher in place.
void Tools::SetCipher(std::string_view key, std::string_view iv) { Cipher() = std::make_shared<const PayloadCipher>(key, iv); }

bool Tools::HasCipher() { return Cipher() != nullptr; }

std::string Tools::Encrypt(std::string_view json) {
    if (json.empty()) throw std::invalid_argument("json: nothing to encipher");
    return RequireCipher().Encrypt(json);
}

Json Tools::Parse(std::string_view json) {
    try {
        return Json::parse(json);
    } catch (const Json::out_of_range& e) {
        throw Json::parse_error::create(101, 0, e.what(), nullptr);
    }
}

std::string Tools::Decrypt(std::string_view json) {
    if (json.empty()) throw std::invalid_argument("json: nothing to decipher");
    return RequireCipher().Decrypt(json);
}

int Tools::GetCountDigits(const SmartDecimal& val) {
    std::string text = val.ToString();
    auto dot = text.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

SmartDecimal Tools::SmartRoundDecimal(float val, int digits) {
    SmartDecimal d = ToDecimal(val);
    // A value with fewer places than asked for keeps its own count, and a negative digits counts
    // as 0.
    int n = std::max(0, std::min(digits, GetCountDigits(d)));
    // Keep n places: cut the mantissa's extra places, rounding towards negative infinity.
    int drop = d.scale - n;
    std::int64_t m = d.mantissa;
    for (int i = 0; i < drop; ++i) {
        std::int64_t q = m / 10;
        // Division truncates towards zero, so a negative remainder takes one more off: -555 with
        // one place to drop gives -55, remainder -5, and then -56, read as -0.56.
        if (m % 10 < 0) --q;
        m = q;
    }
    return {m, drop > 0 ? n : d.scale};
}

}  // namespace Quillmoor::Networking

#include "server/api/src/AccountRules.h"

#include <algorithm>

namespace Quillmoor::Lanefall::Api {

namespace {
bool IsDomainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The code point starting at `at`, advancing `at`; nothing for an invalid or overlong sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return std::nullopt;
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    at += length;
    return cp;
}

bool IsSpaceOrControl(char32_t cp) {
    return cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200F) ||
           cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}
}  // namespace

std::optional<std::size_t> AccountRules::CountUtf8(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        if (!NextCodePoint(text, at)) return std::nullopt;
    return count;
}

std::optional<std::string> AccountRules::CheckEmail(std::string_view email) {
    if (email.empty()) return "e-mail is required";
    if (email.size() > 254) return "e-mail is too long";
    if (std::any_of(email.begin(), email.end(), [](char c) { return c <= ' ' || c >= 0x7F; }))
        return "e-mail has invalid characters";
    const std::size_t at = email.find('@');
    if (at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos)
        return "e-mail needs exactly one @";
    const std::string_view local = email.substr(0, at);
    const std::string_view domain = email.substr(at + 1);
    if (local.empty() || local.size() > 64) return "e-mail has an invalid name part";
    const std::size_t dot = domain.find('.');
    if (domain.empty() || !std::all_of(domain.begin(), domain.end(), IsDomainChar) || dot == std::string_view::npos ||
        domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string_view::npos)
        return "e-mail has an invalid domain";
    return std::nullopt;
}

std::optional<std::string> AccountRules::CheckUsername(std::string_view username) {
    const auto length = CountUtf8(username);
    if (!length) return "user name is not valid text";
    if (*length < 3) return "user name needs at least 3 characters";
    if (*length > 48) return "user name has more than 48 characters";
    for (std::size_t at = 0; at < username.size();) {
        const char32_t cp = *NextCodePoint(username, at);
        if (IsSpaceOrControl(cp)) return "user name must not contain spaces";
        if (cp < 0x80 && std::string_view("<>\"'&\\/@").find(static_cast<char>(cp)) != std::string_view::npos)
            return "user name has an invalid character";
    }
    return std::nullopt;
}

std::optional<std::string> AccountRules::CheckPassword(std::string_view password) {
    const auto length = CountUtf8(password);
    if (!length) return "password is not valid text";
    if (*length < 6) return "password needs at least 6 characters";
    if (*length > 128) return "password has more than 128 characters";
    return std::nullopt;
}

std::string AccountRules::Key(std::string_view text) {
    std::string key(text);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

}  // namespace Quillmoor::Lanefall::Api

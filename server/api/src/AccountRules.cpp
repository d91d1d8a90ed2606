/*
 * Decides whether an e-mail address, a user name or a password is acceptable, and builds the keys
 * under which accounts are stored. Each check returns the first reason it finds against the text,
 * so the order of its tests decides which message the player sees. User names and passwords first
 * go through CountUtf8, which proves the text valid; only then may CodePoints split it. User names
 * are also normalised before they are measured, and ICU supplies the character categories and
 * scripts. Nothing changes between calls, as the only statics are constant tables.
 */
#include "server/api/src/AccountRules.h"

#include <algorithm>
#include <array>
#include <set>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

namespace Quillmoor::Lanefall::Api {

namespace {
// Tests ASCII ranges directly, so the result does not depend on the locale.
bool IsDomainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The code point starting at `at`, advancing `at`; nothing for an invalid or overlong sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the length: 110 means 2, 1110 means 3, 11110 means 4. A
    // continuation byte or any other pattern gives 0 and is refused on the next line, as is a
    // sequence cut off by the end of the text.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return std::nullopt;
    // The shift leaves just the payload bits of the lead byte. For C3 A9 the length is 2, the mask
    // is 1F and the lead gives 3; the loop then makes 3 * 64 + 29 hex, which is E9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Indexed by length, this is the smallest value that needs that many bytes. C0 80 decodes to
    // 0, below 0x80, and is refused as overlong; surrogates and values above 10FFFF are refused as
    // well.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    // The position moves only on success, so on failure it still points at the bad sequence.
    at += length;
    return cp;
}

// The text must already have passed CountUtf8: the result of NextCodePoint is dereferenced without
// a test.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size();) points.push_back(*NextCodePoint(text, at));
    return points;
}

// The range 2000 to 200F also takes in zero-width characters and direction marks, so in a user
// name these get the message about spaces, not the one about invisible characters.
bool IsSpaceOrControl(char32_t cp) {
    return cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200F) ||
           cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF ||
           u_isUWhiteSpace(static_cast<UChar32>(cp));
}

// Characters that show nothing or turn the text around: a name made of them looks like another.
bool IsInvisible(char32_t cp) {
    const auto c = static_cast<UChar32>(cp);
    // U_UNASSIGNED depends on the Unicode data of the linked ICU, so a character newer than that
    // data is refused until ICU is updated.
    const auto type = u_charType(c);
    return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) ||
           type == U_FORMAT_CHAR || type == U_CONTROL_CHAR || type == U_UNASSIGNED || type == U_PRIVATE_USE_CHAR ||
           type == U_SURROGATE || cp == 0x2800 || cp == 0x115F || cp == 0x1160 || cp == 0x3164 || cp == 0xFFA0;
}

// The mask covers all three mark categories: nonspacing, spacing and enclosing.
bool IsMark(char32_t cp) { return (U_GET_GC_MASK(static_cast<UChar32>(cp)) & U_GC_M_MASK) != 0; }

// Whether one word's scripts may stand together: one script, or Latin beside the East Asian
// scripts that are written together (nothing there looks like a Latin letter).
bool ScriptsFit(const std::set<UScriptCode>& scripts) {
    if (scripts.size() <= 1) return true;
    static const std::array<std::set<UScriptCode>, 3> kTogether = {
        std::set<UScriptCode>{USCRIPT_LATIN, USCRIPT_HAN, USCRIPT_HIRAGANA, USCRIPT_KATAKANA},
        std::set<UScriptCode>{USCRIPT_LATIN, USCRIPT_HAN, USCRIPT_HANGUL},
        std::set<UScriptCode>{USCRIPT_LATIN, USCRIPT_HAN, USCRIPT_BOPOMOFO}};
    // std::includes needs both ranges sorted, which std::set guarantees. Latin with Hiragana and
    // Han fits the first set; Latin with Cyrillic, or Hiragana with Hangul, fits none.
    return std::any_of(kTogether.begin(), kTogether.end(), [&](const std::set<UScriptCode>& allowed) {
        return std::includes(allowed.begin(), allowed.end(), scripts.begin(), scripts.end());
    });
}

bool MixesScripts(const std::vector<char32_t>& points) {
    // Collects the scripts of the current word. A common character such as "_" or a digit ends the
    // word, so a Latin part and a Cyrillic part joined by "_" pass, while one Cyrillic letter
    // inside a Latin word does not.
    std::set<UScriptCode> word;
    for (char32_t cp : points) {
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(static_cast<UChar32>(cp), &status);
        // Inherited characters, such as combining accents, take the script of their base letter
        // and so add none of their own.
        if (U_FAILURE(status) || script == USCRIPT_INHERITED) continue;
        if (script == USCRIPT_COMMON) {
            if (!ScriptsFit(word)) return true;
            word.clear();
            continue;
        }
        word.insert(script);
    }
    // The last word has no separator after it and is judged here.
    return !ScriptsFit(word);
}

// The most used passwords of public breach lists, lower case.
bool IsCommonPassword(std::string_view password) {
    // Entries must be lower case, because the candidate is folded before the lookup. Only whole
    // passwords match: "password123" is refused here, "password1234" is not.
    static const std::set<std::string, std::less<>> kCommon = {
        "123456", "1234567", "12345678", "123456789", "1234567890", "654321", "123123", "123321", "112233",
        "121212", "159753", "987654321", "password", "password1", "password123", "passw0rd", "qwerty",
        "qwerty123", "qwertyuiop", "qwe123", "123qwe", "1q2w3e", "1q2w3e4r", "1qaz2wsx", "qazwsx", "zxcvbn",
        "zxcvbnm", "asdfgh", "asdfghjkl", "abc123", "iloveyou", "letmein", "welcome", "monkey", "dragon",
        "master", "sunshine", "princess", "football", "baseball", "superman", "batman", "trustno1", "shadow",
        "michael", "charlie", "freedom", "starwars", "whatever", "admin123", "administrator", "lanefall",
        "secret", "changeme", "computer", "internet", "killer", "hello123"};
    std::string lower(password);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return kCommon.contains(lower);
}
}  // namespace

std::optional<std::size_t> AccountRules::CountUtf8(std::string_view text) {
    std::size_t count = 0;
    // NextCodePoint advances the position, so the loop header only counts. An empty text gives 0,
    // which is different from the empty result for invalid text.
    for (std::size_t at = 0; at < text.size(); ++count)
        if (!NextCodePoint(text, at)) return std::nullopt;
    return count;
}

std::string AccountRules::NormalizeName(std::string_view username) {
    if (!CountUtf8(username)) return std::string(username);
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance; it must not be deleted.
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU has no NFKC data");
    const icu::UnicodeString normal =
        nfkc->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(username.data(), static_cast<int32_t>(username.size()))),
                        status);
    if (U_FAILURE(status)) throw std::runtime_error("NFKC normalisation failed");
    std::string out;
    normal.toUTF8String(out);
    return out;
}

std::optional<std::string> AccountRules::CheckEmail(std::string_view email) {
    if (email.empty()) return "e-mail is required";
    if (email.size() > 254) return "e-mail is too long";
    // Where char is signed, bytes from 0x80 up are negative and caught by the first comparison;
    // where it is unsigned, the second one catches them.
    if (std::any_of(email.begin(), email.end(), [](char c) { return c <= ' ' || c >= 0x7F; }))
        return "e-mail has invalid characters";
    const std::size_t at = email.find('@');
    if (at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos)
        return "e-mail needs exactly one @";
    const std::string_view local = email.substr(0, at);
    const std::string_view domain = email.substr(at + 1);
    if (local.empty() || local.size() > 64) return "e-mail has an invalid name part";
    const std::size_t dot = domain.find('.');
    // The test for an empty domain comes first, so front() and back() are never called on an empty
    // view. With dots ruled out at both ends, any dot found is an inner one.
    if (domain.empty() || !std::all_of(domain.begin(), domain.end(), IsDomainChar) || dot == std::string_view::npos ||
        domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string_view::npos)
        return "e-mail has an invalid domain";
    return std::nullopt;
}

std::optional<std::string> AccountRules::CheckUsername(std::string_view raw) {
    if (!CountUtf8(raw)) return "user name is not valid text";
    // Everything below judges the normalised text, because that is what gets stored. NFKC can
    // change the length: a single "fi" ligature becomes two letters, and a full-width "<" becomes
    // the plain one refused below.
    const std::string username = NormalizeName(raw);
    const auto length = CountUtf8(username);
    if (*length < 3) return "user name needs at least 3 characters";
    if (*length > 48) return "user name has more than 48 characters";
    const std::vector<char32_t> points = CodePoints(username);
    int marksInARow = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t cp = points[i];
        if (IsSpaceOrControl(cp)) return "user name must not contain spaces";
        if (IsInvisible(cp)) return "user name has invisible or direction characters";
        // The range test must precede the cast to char: U+013C would otherwise be cut down to 3C,
        // which is "<".
        if (cp < 0x80 && std::string_view("<>\"'&\\/@").find(static_cast<char>(cp)) != std::string_view::npos)
            return "user name has an invalid character";
        // A base character sets the run back to 0, so two marks after a letter pass and a third is
        // refused. Accents that NFKC merged into their letter no longer count as marks.
        marksInARow = IsMark(cp) ? marksInARow + 1 : 0;
        if (marksInARow > 2 || (marksInARow == 1 && i == 0)) return "user name has stacked accents";
    }
    if (MixesScripts(points)) return "user name mixes alphabets in one word";
    return std::nullopt;
}

// Unlike a user name, the password is not normalised; its length is counted in code points of the
// text as typed.
std::optional<std::string> AccountRules::CheckPassword(std::string_view password) {
    const auto length = CountUtf8(password);
    if (!length) return "password is not valid text";
    if (*length < 6) return "password needs at least 6 characters";
    if (*length > 128) return "password has more than 128 characters";
    const std::vector<char32_t> points = CodePoints(password);
    if (std::all_of(points.begin(), points.end(),
                    [](char32_t cp) { return IsSpaceOrControl(cp) || u_charType(static_cast<UChar32>(cp)) == U_CONTROL_CHAR; }))
        return "password must not be only spaces";
    // front() is valid here because at least six characters are certain by now.
    if (std::all_of(points.begin(), points.end(), [&](char32_t cp) { return cp == points.front(); }) ||
        IsCommonPassword(password))
        return "password is too easy to guess";
    return std::nullopt;
}

// Stored rows are found by this key, so a change to the folding would cut existing accounts off.
// "ANNA" and "anna" share a key, but "É" and "é" do not.
std::string AccountRules::Key(std::string_view text) {
    std::string key(text);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

}  // namespace Quillmoor::Lanefall::Api

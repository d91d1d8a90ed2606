// What the server accepts as an e-mail address, a user name and a password, and the keys that make
// e-mail addresses and user names unique regardless of letter case.
//
// E-mail: at most 254 bytes of printable ASCII without spaces; one "@"; a local part of 1 to 64
//   characters; a domain of letters, digits, "-" and "." with at least one inner dot.
// User name: stored in Unicode normalisation form NFKC and judged in that form: 3 to 48
//   characters of valid UTF-8 (any script); no white space, no control, format, invisible
//   (default-ignorable, U+3164 and the like), direction-control, private-use or unassigned
//   characters; no more than two combining marks in a row, none first; none of < > " ' & \ / @; and no word
//   of the name (a run between digits, "_" and other characters common to all scripts) mixes
//   scripts, except Latin with Han, Kana, Hangul or Bopomofo. Platform accounts ("Name_playerid")
//   fit in every script, as the id is a word of its own.
// Password: 6 to 128 characters of valid UTF-8; not only white space or control characters, not
//   one character repeated, and not one of the most common passwords (in any ASCII letter case).
// Keys: ASCII letters folded to lower case; other characters compared as they are.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Quillmoor::Lanefall::Api {

class AccountRules {
public:
    // Nothing when acceptable, else a short reason for the player.
    static std::optional<std::string> CheckEmail(std::string_view email);
    static std::optional<std::string> CheckUsername(std::string_view username);
    static std::optional<std::string> CheckPassword(std::string_view password);

    // The NFKC form of a user name; the text as it is when it is not valid UTF-8 (CheckUsername
    // refuses it then).
    static std::string NormalizeName(std::string_view username);

    static std::string Key(std::string_view text);
    // Characters in valid UTF-8, or nothing when the text is not valid UTF-8.
    static std::optional<std::size_t> CountUtf8(std::string_view text);
};

}  // namespace Quillmoor::Lanefall::Api

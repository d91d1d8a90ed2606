/*
 * Masks flagged words in UTF-8 text by decoding it to code points, folding case and comparing
 * whole runs of word characters with the loaded entries. AddWordList sorts entries into exact
 * words, stems and roots, folded by the same FoldText that IsFlagged applies to its input, so both
 * sides compare directly. Filter cuts the text into words, asks IsFlagged about each one and
 * copies everything else byte for byte. Lists add up over several calls, and with none loaded
 * nothing is flagged.
 */
#include "game/Tools/ProfanityFilter.h"

#include <algorithm>

namespace Quillmoor::Lanefall::Helpers {

namespace {

// The code point at `at`, advancing past it; false (advancing one byte) for an ill-formed sequence.
bool NextCodePoint(std::string_view text, std::size_t& at, char32_t& cp) {
    // Callers must pass `at` below text.size(), since the lead byte is read unchecked. The lead's
    // high bits give the length; a continuation byte or other invalid lead gives 0.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return ++at, false;
    // The mask keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return ++at, false;
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by sequence length: a value below the entry was written with more bytes than it
    // needs, so it is refused like surrogates and values above U+10FFFF.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return ++at, false;
    at += length;
    cp = value;
    return true;
}

bool IsLatin(char32_t cp) {
    // The range from U+00C0 to U+017F holds accented letters, apart from the multiplication and
    // division signs, which are left out.
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0x17F && cp != 0xD7 && cp != 0xF7);
}
bool IsCyrillic(char32_t cp) { return cp >= 0x400 && cp <= 0x4FF; }
bool IsWordChar(char32_t cp) { return (cp >= '0' && cp <= '9') || IsLatin(cp) || IsCyrillic(cp); }

// Lower case for the scripts the lists are in; "ё" reads as "е", as Russian writers mix them freely.
char32_t Fold(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
    // This must run before the U+0451 check: capital U+0401 plus 80 becomes U+0451, which the next
    // line then turns into U+0435.
    if (cp >= 0x400 && cp <= 0x40F) cp += 80;
    if (cp == 0x451) return 0x435;
    return cp;
}

// Letters that look alike in both scripts (lower case), Latin first.
constexpr std::pair<char32_t, char32_t> kLookAlikes[] = {
    {'a', 0x430}, {'c', 0x441}, {'e', 0x435}, {'o', 0x43E}, {'p', 0x440}, {'x', 0x445},
    {'y', 0x443}, {'k', 0x43A}, {'m', 0x43C}, {'t', 0x442}, {'h', 0x43D}, {'i', 0x456},
};

// Letters without a look-alike stay as they are, so the result may still mix scripts. Expects
// folded text, as the table holds lower case only.
std::u32string AsCyrillic(std::u32string word) {
    for (char32_t& cp : word)
        for (auto [latin, cyrillic] : kLookAlikes)
            if (cp == latin) cp = cyrillic;
    return word;
}
std::u32string AsLatin(std::u32string word) {
    for (char32_t& cp : word)
        for (auto [latin, cyrillic] : kLookAlikes)
            if (cp == cyrillic) cp = latin;
    return word;
}

// The folded code points of well-formed text; ill-formed bytes are dropped.
std::u32string FoldText(std::string_view text) {
    std::u32string out;
    for (std::size_t at = 0; at < text.size();) {
        char32_t cp = 0;
        if (NextCodePoint(text, at, cp)) out += Fold(cp);
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // Blank text has no first character to cut from, so it ends here as an empty view.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void ProfanityFilter::AddWordList(std::string_view list) {
    // A byte-order mark is not part of the first entry.
    if (list.starts_with("\xEF\xBB\xBF")) list.remove_prefix(3);
    while (!list.empty()) {
        const auto end = list.find('\n');
        std::string_view line = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        // The comment is cut off before trimming, so spaces between an entry and its '#' go too,
        // as does the '\r' of a CRLF line end.
        line = Trim(line.substr(0, line.find('#')));
        // The length checks leave at least one character once the stars are removed. For example
        // "*ab*" gives the root "ab" and "ab*" the stem "ab", while a lone "*" stays a plain entry
        // and is dropped below as no word character.
        const bool root = line.size() > 2 && line.front() == '*' && line.back() == '*';
        const bool stem = !root && line.size() > 1 && line.back() == '*';
        if (root) line = line.substr(1, line.size() - 2);
        else if (stem) line.remove_suffix(1);
        const std::u32string entry = FoldText(line);
        // An empty stem or root would match every word, so it must not be stored. Entries with a
        // space or punctuation are skipped as well, because Filter never passes such a word on.
        if (entry.empty() || !std::all_of(entry.begin(), entry.end(), IsWordChar)) continue;
        if (root) _roots.push_back(entry);
        else if (stem) _stems.push_back(entry);
        else _words.insert(entry);
    }
}

bool ProfanityFilter::IsFlaggedFolded(const std::u32string& folded) const {
    // The hash lookup comes first; stems and roots are then scanned one by one, so the cost grows
    // with their number.
    if (_words.count(folded)) return true;
    for (const auto& stem : _stems)
        if (folded.starts_with(stem)) return true;
    for (const auto& root : _roots)
        if (folded.find(root) != std::u32string::npos) return true;
    return false;
}

bool ProfanityFilter::IsFlagged(std::string_view word) const {
    const std::u32string folded = FoldText(word);
    if (folded.empty()) return false;
    if (IsFlaggedFolded(folded)) return true;
    // A word wholly in one script also gets the other reading. Words of digits alone have no
    // letters to swap and stop after the first check.
    const bool latin = std::any_of(folded.begin(), folded.end(), IsLatin);
    const bool cyrillic = std::any_of(folded.begin(), folded.end(), IsCyrillic);
    return (latin && IsFlaggedFolded(AsCyrillic(folded))) || (cyrillic && IsFlaggedFolded(AsLatin(folded)));
}

std::string ProfanityFilter::Filter(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        char32_t cp = 0;
        // Ill-formed bytes take this branch too, so they are copied unchanged and also separate
        // words.
        if (!NextCodePoint(text, at, cp) || !IsWordChar(cp)) {
            out.append(text.substr(start, at - start));
            continue;
        }
        // The whole word, and how many characters it has.
        std::size_t end = at, characters = 1;
        // `next` runs ahead while `end` moves only past accepted characters, so the one that stops
        // the word is left for the outer loop to copy.
        for (std::size_t next = end; next < text.size();) {
            if (!NextCodePoint(text, next, cp) || !IsWordChar(cp)) break;
            end = next;
            ++characters;
        }
        const std::string_view word = text.substr(start, end - start);
        // Counts characters, not bytes: a flagged word of two Cyrillic letters takes four bytes
        // and becomes "**".
        if (IsFlagged(word)) out.append(characters, '*');
        else out.append(word);
        at = end;
    }
    return out;
}

}  // namespace Quillmoor::Lanefall::Helpers

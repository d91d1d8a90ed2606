// Replaces flagged words in chat text. Words are runs of letters and digits (Latin, Latin-1,
// Cyrillic); each flagged word has every one of its characters replaced by '*', so nothing is
// added before or after it and the text keeps its length in characters.
//
// Word lists hold one entry a line ('#' starts a comment): "word" flags that word only, "stem*"
// every word starting with the stem, "*root*" every word containing the root. Matching ignores
// letter case, reads "ё" as "е", and checks a word that mixes scripts with its look-alike letters
// read as the other script ("xуй", "fuсk"), the usual way of slipping a word past a filter.
#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Quillmoor::Lanefall::Helpers {

class ProfanityFilter {
public:
    // Adds the entries of one word list.
    void AddWordList(std::string_view list);
    // The text with every flagged word replaced. Ill-formed UTF-8 is kept as it is.
    std::string Filter(std::string_view text) const;
    // True when the word (one word, any case) is flagged.
    bool IsFlagged(std::string_view word) const;
    // Entries loaded, of all three kinds.
    std::size_t EntryCount() const { return _words.size() + _stems.size() + _roots.size(); }

private:
    bool IsFlaggedFolded(const std::u32string& folded) const;

    std::unordered_set<std::u32string> _words;
    std::vector<std::u32string> _stems;
    std::vector<std::u32string> _roots;
};

}  // namespace Quillmoor::Lanefall::Helpers

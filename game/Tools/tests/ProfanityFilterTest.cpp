/*
 * Checks a word filter that replaces flagged words with asterisks, one per character, and leaves
 * the rest of the text as it was. Most tests use the packaged English and Russian lists, loaded
 * through the resource system; the last one feeds a small list by hand to pin down the entry
 * syntax. Together they guard both directions: listed words in any case or mixed script are
 * caught, and ordinary words containing the same letters are not.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Tools/ProfanityFilter.h"
#include "game/Tools/Utf8.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace Quillmoor::Lanefall::Helpers::test {
namespace {

// The packaged English and Russian lists, as the game loads them.
class ProfanityFilterTest : public ::testing::Test {
protected:
    // The world and its text assets end with this function, so the returned filter has to work
    // without them.
    static ProfanityFilter Packaged() {
        engine::World world;
        world.resources().Mount(LANEFALL_RESOURCES_DIR);
        ProfanityFilter filter;
        auto lists = world.resources().LoadAll<engine::TextAsset>("Data/Profanity");
        EXPECT_EQ(lists.size(), 2u) << "the English and the Russian list";
        for (const auto& list : lists) filter.AddWordList(list->text);
        return filter;
    }
    // Loaded afresh for each test, since GoogleTest builds a new fixture object every time.
    ProfanityFilter filter = Packaged();
};

struct Case {
    const char* text;
    const char* filtered;
};

TEST_F(ProfanityFilterTest, ReplacesEveryCharacterOfAFlaggedWordWhateverItsCase) {
    const Case cases[] = {
        {"well fuck this", "well **** this"},
        {"FUCKING hell", "******* hell"},
        {"motherfucker!", "************!"},
        {"you ASSHOLE, really", "you *******, really"},
        {"bullshit.", "********."},
        {"(bitch)", "(*****)"},
        {"иди нахуй", "иди *****"},
        {"ПИЗДЕЦ полный", "****** полный"},
        {"Блядь, опять", "*****, опять"},
        {"заебал уже", "****** уже"},
        {"ну ты и Сука", "ну ты и ****"},
        {"ёбаный стыд", "****** стыд"},
        {"mixed fuck и хуй", "mixed **** и ***"},
    };
    // Stars count characters, not bytes: a five-letter Cyrillic word takes ten bytes but gives
    // five stars. Punctuation touching a word stays in place.
    for (const auto& c : cases) EXPECT_EQ(filter.Filter(c.text), c.filtered) << c.text;
}

TEST_F(ProfanityFilterTest, LeavesOrdinaryWordsThatMerelyContainAFlaggedSpelling) {
    const char* clean[] = {
        "an assassin passes the class",  // "ass" is a whole word only
        "Scunthorpe and Fukuoka",        // stems, not roots
        "the Wankel engine",
        "a chink of light and a spicy dish",
        "страхуй машину",                // "хуй" inside an ordinary word
        "кот хлебал молоко",             // "ебал" inside an ordinary word
        "педикюр и сучковатый сук",
        "мандарин и потребитель",
        "",
        "12345 !!! ...",
    };
    for (const char* text : clean) EXPECT_EQ(filter.Filter(text), text) << text;
}

TEST_F(ProfanityFilterTest, ReadsLookAlikeLettersOfTheOtherScript) {
    // Latin x, y and c inside Russian words, Cyrillic с and о inside English ones.
    EXPECT_EQ(filter.Filter("xуй"), "***");
    // Written entirely in Latin letters, yet it matches a Russian entry, so a word need not mix
    // scripts to be caught.
    EXPECT_EQ(filter.Filter("cyka"), "****");
    EXPECT_EQ(filter.Filter("fu\xD1\x81k"), "****");
    // Look-alikes are mapped for the comparison alone; a word that isn't flagged keeps its
    // original bytes.
    EXPECT_EQ(filter.Filter("sh\xD0\xBEt"), "sh\xD0\xBEt") << "not a listed word in either script";
}

TEST_F(ProfanityFilterTest, KeepsTheTextsLengthInCharactersAndItsInvalidBytes) {
    // Holds a byte that can't occur in UTF-8 and a three-byte sequence cut off after two. Both
    // must pass through unchanged and must not hide the flagged word after them.
    const std::string text = "ну пиздец \xFF ok \xE2\x82 fuck";
    const std::string filtered = filter.Filter(text);
    EXPECT_EQ(filtered, "ну ****** \xFF ok \xE2\x82 ****");
    EXPECT_EQ(Utf8::Utf16Length(filtered), Utf8::Utf16Length(text));
}

TEST(ProfanityFilterLists, ReadWordsStemsRootsAndComments) {
    ProfanityFilter filter;
    // A plain entry matches the whole word, a trailing star any word that starts with it, and
    // stars on both sides any word that contains it. The byte order mark, indentation and text
    // after # are skipped. Of the five lines left, the lone star and the phrase are refused,
    // leaving three.
    filter.AddWordList("\xEF\xBB\xBF# a comment\nbadword\n  stem*  # trailing comment\n*root*\n\n*\ntwo words\n");
    EXPECT_EQ(filter.EntryCount(), 3u) << "a lone star and a phrase are not entries";
    EXPECT_TRUE(filter.IsFlagged("BadWord"));
    EXPECT_FALSE(filter.IsFlagged("badwords"));
    EXPECT_TRUE(filter.IsFlagged("stemmed"));
    EXPECT_FALSE(filter.IsFlagged("unstem"));
    EXPECT_TRUE(filter.IsFlagged("uprooted"));
    // The whole word is masked, not just the part that matched: "stems" gives five stars for a
    // four-letter stem.
    EXPECT_EQ(filter.Filter("badword, stems; roots"), "*******, *****; *****");
    EXPECT_EQ(ProfanityFilter().Filter("anything at all"), "anything at all") << "no lists, nothing flagged";
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Helpers::test

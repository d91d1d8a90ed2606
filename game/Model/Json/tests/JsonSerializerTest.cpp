/*
 * Checks how records and lists are read from JSON text and written back, using two small records
 * that declare their own field lists. Most reading tests go through a helper that expects success,
 * while the failure tests call the deserializer directly and look at the error text. Together they
 * pin the rules callers rely on: absent keys keep defaults, a bad value fails the whole read with
 * its path, and output follows field order. The tests share no mutable state, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Model/Json/JsonSerializer.h"
#include "game/Settings/Enumerators.h"

namespace Quillmoor::Lanefall::test {
namespace {

using Common::RewardType;

// The list reader starts each element as T item{}, so these defaults fill absent keys: {"label":
// "z"} yields count 0.
struct Part {
    int count = 0;
    std::string label;
    static const JsonFields<Part>& Fields() {
        static const JsonFields<Part> fields{{"count", &Part::count}, {"label", &Part::label}};
        return fields;
    }
};

// One member of every supported kind.
struct Sample {
    // Non-zero defaults such as 7 and 0.5 let a test tell a member left alone from one that was
    // reset.
    int number = 7;
    std::int64_t big = 0;
    float ratio = 0.5f;
    bool flag = false;
    std::string text = "default";
    RewardType kind = RewardType::Coin;
    Part part;
    std::vector<Part> parts;
    std::vector<int> ids;
    std::vector<std::string> names;
    std::optional<int> maybe;
    // Null until it is assigned or read; reading even a JSON null replaces it with a pointer to an
    // empty list.
    std::shared_ptr<const std::vector<int>> shared;
    std::map<std::string, int> table;
    static const JsonFields<Sample>& Fields() {
        // The order of these entries is the order of keys in the written text, which the
        // exact-text test below compares.
        static const JsonFields<Sample> fields{
            {"number", &Sample::number}, {"big", &Sample::big},     {"ratio", &Sample::ratio},   {"flag", &Sample::flag},
            {"text", &Sample::text},     {"kind", &Sample::kind},   {"part", &Sample::part},     {"parts", &Sample::parts},
            {"ids", &Sample::ids},       {"names", &Sample::names}, {"maybe", &Sample::maybe},   {"shared", &Sample::shared},
            {"table", &Sample::table},
        };
        return fields;
    }
};

// A failed read is reported without stopping the test, and a default Sample comes back, so the
// caller's later checks run against defaults.
Sample Read(const std::string& text) {
    auto result = JsonSerializer::Deserialize<Sample>(text);
    EXPECT_TRUE(result.ok()) << result.error;
    return result.ok() ? *result : Sample{};
}

TEST(JsonSerializer, ReadsEveryKindOfMember) {
    // Some values need conversion: 3.0 has no fraction and fits an int, 9000000000 needs 64 bits,
    // the integer 2 goes into a float, and "gift" differs in case from the enumerator.
    Sample s = Read(R"({"number": 3.0, "big": 9000000000, "ratio": 2, "flag": true, "text": "hi", "kind": "gift",
        "part": {"count": 4, "label": "a"}, "parts": [{"count": 1}, {"label": "z"}], "ids": [5, 6],
        "names": ["x", "y"], "maybe": 11, "shared": [1, 2, 3], "table": {"k": 8}})");
    EXPECT_EQ(s.number, 3);
    EXPECT_EQ(s.big, 9000000000LL);
    EXPECT_FLOAT_EQ(s.ratio, 2.0f);
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.text, "hi");
    EXPECT_EQ(s.kind, RewardType::Gift);
    EXPECT_EQ(s.part.count, 4);
    EXPECT_EQ(s.part.label, "a");
    // A fatal check, because the next lines index the list and would run past its end if it were
    // shorter.
    ASSERT_EQ(s.parts.size(), 2u);
    EXPECT_EQ(s.parts[0].count, 1);
    EXPECT_EQ(s.parts[1].label, "z");
    EXPECT_EQ(s.ids, (std::vector<int>{5, 6}));
    EXPECT_EQ(s.names, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(s.maybe, 11);
    ASSERT_TRUE(s.shared);
    EXPECT_EQ(*s.shared, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.table.at("k"), 8);
}

TEST(JsonSerializer, MatchesKeysInAnyCaseAndPrefersTheExactSpelling) {
    // Both spellings of one key are present; the exact "text" supplies the value, not the
    // case-folded "Text".
    Sample s = Read(R"({"NUMBER": 1, "Part": {"COUNT": 2}, "Text": "folded", "text": "exact"})");
    EXPECT_EQ(s.number, 1);
    EXPECT_EQ(s.part.count, 2);
    EXPECT_EQ(s.text, "exact");
}

TEST(JsonSerializer, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Sample s = Read(R"({"somethingElse": {"deep": [1, 2]}, "flag": true})");
    EXPECT_EQ(s.number, 7);
    EXPECT_FLOAT_EQ(s.ratio, 0.5f);
    EXPECT_EQ(s.text, "default");
    EXPECT_FALSE(s.maybe.has_value());
    EXPECT_TRUE(s.flag);
}

TEST(JsonSerializer, NullEmptiesTextsListsAndOptionals) {
    // A null inside "shared" goes through the list reader, which clears the list, and the result
    // is then wrapped in a new pointer. A null "part" is accepted too, unlike a null for an
    // integer.
    Sample s = Read(R"({"text": null, "ids": null, "maybe": null, "shared": null, "part": null})");
    EXPECT_EQ(s.text, "");
    EXPECT_TRUE(s.ids.empty());
    EXPECT_FALSE(s.maybe.has_value());
    ASSERT_TRUE(s.shared);
    EXPECT_TRUE(s.shared->empty());
    EXPECT_EQ(s.part.count, 0);
}

TEST(JsonSerializer, ReadsEnumerationsFromNamesInAnyCaseOrNumbers) {
    struct Case {
        const char* value;
        RewardType expected;
    };
    // Gem is 1 and Gift is 2. The number 1.0 passes through the integer reader because it has no
    // fraction, and the quoted "2" shows that a number given as text is accepted as well.
    for (auto c : {Case{R"("Gem")", RewardType::Gem}, Case{R"("GEM")", RewardType::Gem}, Case{"2", RewardType::Gift},
                   Case{"1.0", RewardType::Gem}, Case{R"("2")", RewardType::Gift}})
        EXPECT_EQ(Read(std::string(R"({"kind": )") + c.value + "}").kind, c.expected) << c.value;
}

TEST(JsonSerializer, NumbersAndBooleansReadIntoTextsAsTheirText) {
    EXPECT_EQ(Read(R"({"text": 42})").text, "42");
    EXPECT_EQ(Read(R"({"text": true})").text, "true");
}

// Each bad value fails the whole read with the path of the field and does not throw.
TEST(JsonSerializer, WrongTypesFailWithTheFieldPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    // The integer 3000000000 is well formed but above the int maximum of 2147483647. For nested
    // values the path grows on the way down: "parts", then "parts[1]", then "parts[1].count".
    for (auto c : {Case{R"({"number": "3"})", "number: "}, Case{R"({"number": 3.5})", "number: "},
                   Case{R"({"number": 3000000000})", "number: "}, Case{R"({"flag": 1})", "flag: "},
                   Case{R"({"ratio": "fast"})", "ratio: "}, Case{R"({"text": {}})", "text: "},
                   Case{R"({"kind": "Diamond"})", "kind: "}, Case{R"({"kind": 9})", "kind: "},
                   Case{R"({"kind": [0]})", "kind: "}, Case{R"({"part": [1]})", "part: "},
                   Case{R"({"parts": [{"count": 1}, {"count": "two"}]})", "parts[1].count: "},
                   Case{R"({"ids": [1, "x"]})", "ids[1]: "}, Case{R"({"ids": {"a": 1}})", "ids: "},
                   Case{R"({"shared": [true]})", "shared[0]: "}, Case{R"({"table": {"k": "v"}})", "table.k: "},
                   Case{R"({"number": null})", "number: "}}) {
        // Declared outside the assertion because the macro runs its statement in an inner scope,
        // and the result is needed afterwards.
        ParseResult<Sample> result;
        ASSERT_NO_THROW(result = JsonSerializer::Deserialize<Sample>(c.json)) << c.json;
        EXPECT_FALSE(result.ok()) << c.json;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check.
        EXPECT_EQ(result.error.rfind(c.path, 0), 0u) << c.json << " -> " << result.error;
    }
}

TEST(JsonSerializer, InvalidJsonAndNonObjectDocumentsFail) {
    // These fail in two ways: the empty text, the lone brace, the trailing comma and the invalid
    // UTF-8 byte do not parse, while the array, null and 42 parse but are not objects.
    for (const char* text : {"", "{", R"({"number": 1,})", "[1, 2]", "null", "42", "{\"text\": \"\xff\"}"}) {
        auto result = JsonSerializer::Deserialize<Sample>(text);
        EXPECT_FALSE(result.ok()) << text;
        EXPECT_FALSE(result.error.empty()) << text;
    }
    EXPECT_NE(JsonSerializer::Deserialize<Sample>("{").error.find("invalid JSON"), std::string::npos);
}

// Read as a float, a larger number would be infinity, which the record could not even write back.
TEST(JsonSerializer, NumbersBeyondAFloatsRangeAreRefusedForAFloat) {
    struct Case { const char* json; bool ok; };
    // The largest float is about 3.403e38, so 3.4e38 fits and 3.5e38 does not. 1e-50 is accepted
    // because only the magnitude's upper limit is checked; it rounds to zero.
    const Case cases[] = {{R"({"ratio": 3.4e38})", true}, {R"({"ratio": -3.4e38})", true}, {R"({"ratio": 1e-50})", true},
                          {R"({"ratio": 3.5e38})", false}, {R"({"ratio": -1e39})", false},
                          {R"({"ratio": 555555555555555555555555555555555555555555555555551.5})", false}};
    for (const auto& c : cases) {
        auto result = JsonSerializer::Deserialize<Sample>(c.json);
        EXPECT_EQ(result.ok(), c.ok) << c.json << " -> " << result.error;
        if (!c.ok) { EXPECT_TRUE(result.error.starts_with("ratio: ")) << result.error; }
        if (!c.ok) { EXPECT_NE(result.error.find("is out of range"), std::string::npos) << result.error; }
    }
}

// The parser throws another exception for these than for other bad JSON; reading must not throw.
TEST(JsonSerializer, NumbersBeyondADoublesRangeAreInvalidJson) {
    // A double ends near 1.8e308, so the parser itself refuses these. The nested 17E869 therefore
    // reports "invalid JSON" and not a path such as "parts[0].count".
    for (const char* text : {"1e999", R"({"ratio": -1E400})", R"({"parts": [{"count": 17E869}]})"}) {
        ParseResult<Sample> result;
        ASSERT_NO_THROW(result = JsonSerializer::Deserialize<Sample>(text)) << text;
        EXPECT_FALSE(result.ok()) << text;
        EXPECT_TRUE(result.error.starts_with("invalid JSON")) << text << " -> " << result.error;
    }
}

TEST(JsonSerializer, WritesExactNamesInFieldOrderWithShortFloats) {
    // Members not set here show how defaults are written: the empty lists become [] and the empty
    // map {}.
    Sample s;
    // Widened directly to double, 0.1f would print as 0.10000000149011612; the writer goes through
    // the float's shortest text to get 0.1.
    s.ratio = 0.1f;
    s.kind = RewardType::Gift;
    s.parts = {Part{2, "b"}};
    s.maybe = 4;
    s.shared = std::make_shared<const std::vector<int>>(std::vector<int>{9});
    EXPECT_EQ(JsonSerializer::Serialize(s),
              R"({"number":7,"big":0,"ratio":0.1,"flag":false,"text":"default","kind":"Gift",)"
              R"("part":{"count":0,"label":""},"parts":[{"count":2,"label":"b"}],"ids":[],"names":[],)"
              R"("maybe":4,"shared":[9],"table":{}})");
}

TEST(JsonSerializer, WrittenTextReadsBackToTheSameText) {
    // The number 1 for "kind" is written as the name "Gem", so the second read takes the name
    // path.
    Sample s = Read(R"({"number": -5, "ratio": 1.25, "kind": 1, "parts": [{"count": 3, "label": "q"}], "names": ["é"],
        "shared": [4], "table": {"a": 1, "b": 2}})");
    std::string written = JsonSerializer::Serialize(s, true);
    // Texts are compared because Sample has no equality operator; both calls pass the same second
    // argument so that their layouts match.
    EXPECT_EQ(JsonSerializer::Serialize(Read(written), true), written);
}

TEST(JsonSerializer, ListsOfRecordsReadAtTheTopLevel) {
    auto result = JsonSerializer::Deserialize<std::vector<Part>>(R"([{"count": 1}, {"COUNT": 2}])");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result->size(), 2u);
    EXPECT_EQ((*result)[1].count, 2);
    // With no enclosing field the path is empty, so it begins with the index itself.
    EXPECT_EQ(JsonSerializer::Deserialize<std::vector<Part>>(R"([{"count": "x"}])").error.rfind("[0].count: ", 0), 0u);
}

TEST(JsonFields, NamesDifferingOnlyInCaseAreRefused) {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The clash is caught when the field list is constructed, before any JSON is read.
    EXPECT_THROW((JsonFields<Part>{{"count", &Part::count}, {"Count", &Part::count}}), std::logic_error);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::test

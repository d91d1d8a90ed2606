/*
 * Checks how CSVMap turns CSV text into records, and what it logs when the text does not fit. Row,
 * with text members only, serves the parsing cases, and Typed the conversion of cells to other
 * types. The fixture collects error lines in `errors`, so a test can demand an exact message or
 * none at all. The last test reads real files through a world's resources and its persistent data
 * folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/Model/Vector3Model.h"
#include "game/Settings/Enumerators.h"
#include "game/Tools/CSVMap.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace Quillmoor::Lanefall::Helpers::test {
namespace {

// `c` has a visible default, so a column that is absent or empty can be told from one that was
// read as empty text.
struct Row {
    std::string a;
    std::string b;
    std::string c = "default";

    // Links column names to members; built once, on the first call.
    static const JsonFields<Row>& Fields() {
        static const JsonFields<Row> fields{{"a", &Row::a}, {"b", &Row::b}, {"c", &Row::c}};
        return fields;
    }
    bool operator==(const Row&) const = default;
};

// Escaped, so a stray carriage return shows in a failure.
void PrintTo(const Row& row, std::ostream* out) {
    *out << "{" << ::testing::PrintToString(row.a) << ", " << ::testing::PrintToString(row.b) << ", " << ::testing::PrintToString(row.c) << "}";
}

// Its starting values differ from most cells in the tests, for example -1 for `count`, so a kept
// default shows up in the checks.
struct Typed {
    int count = -1;
    float speed = 0;
    bool on = false;
    std::vector<std::string> tags;
    Vector3Model position;
    Common::Language language = Common::Language::English;

    static const JsonFields<Typed>& Fields() {
        static const JsonFields<Typed> fields{{"count", &Typed::count}, {"speed", &Typed::speed},       {"on", &Typed::on},
                                              {"tags", &Typed::tags},   {"position", &Typed::position}, {"language", &Typed::language}};
        return fields;
    }
};

// Every logged line, whatever level the environment asks for.
class CSVMapTest : public ::testing::Test {
protected:
    CSVMapTest() {
        // The old level is saved before it is changed, as the destructor puts it back for the
        // tests that follow.
        previous_ = engine::Log::Level();
        engine::Log::SetLevel(engine::LogLevel::Info);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~CSVMapTest() override {
        // The sink holds a pointer to this fixture, so it has to be removed before `errors` is
        // gone.
        engine::Log::SetSink(nullptr);
        engine::Log::SetLevel(previous_);
    }
    std::vector<std::string> errors;

private:
    engine::LogLevel previous_;
};

// Expected rows may name fewer than three members; the rest take Row's defaults, so {"1", "2"}
// also expects `c` to be "default".
struct Case {
    const char* name;
    std::string data;
    std::vector<Row> rows;
};

TEST_F(CSVMapTest, ReadsTheTablesAWriterOrAnEditorLeaves) {
    // An empty line between records yields a row of defaults, but the line end after the last
    // record adds none. With the header "c,a", the line ",x" leaves `c` at its default and sets
    // `a`, while `b` has no column at all. The byte order mark is a separate literal because the
    // 'a' after it would otherwise be read as another hex digit of the escape.
    const Case cases[] = {
        {"plain", "a,b,c\n1,2,3\n4,5,6", {{"1", "2", "3"}, {"4", "5", "6"}}},
        {"quoted with commas", "a,b\n\"x, y, z\",w", {{"x, y, z", "w"}}},
        {"doubled quotes", "a,b\n\"say \"\"hi\"\"\",\"\"\"\"", {{"say \"hi\"", "\""}}},
        {"CRLF line ends", "a,b,c\r\n1,2,3\r\n4,5,\"6\"\r\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
        {"line feed inside quotes", "a,b\n\"one\ntwo\",x\ny,z", {{"one\ntwo", "x"}, {"y", "z"}}},
        {"CRLF inside quotes reads as a line feed", "a,b\r\n\"one\r\ntwo\",x\r\n", {{"one\ntwo", "x"}}},
        {"empty trailing line", "a,b\n1,2\n", {{"1", "2"}}},
        {"an empty line within is a record of defaults", "a,b\n1,2\n\n3,4", {{"1", "2"}, {}, {"3", "4"}}},
        {"spaces around header names and before fields", " a , b \n  x,  \"y\"", {{"x", "y"}}},
        {"quotes inside a plain field stay", "a,b\nsay \"hi\",x", {{"say \"hi\"", "x"}}},
        {"empty fields keep the defaults", "c,a\n,x\ny,", {{"x", "", "default"}, {"", "", "y"}}},
        {"a byte order mark before the header", "\xEF\xBB\xBF" "a,b\n1,2", {{"1", "2"}}},
        {"a header only", "a,b\n", {}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so errors of the previous case must not count for this one.
        errors.clear();
        EXPECT_EQ(CSVMap<Row>().loadCsvFromString(c.data), c.rows) << c.name;
        EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors.front());
    }
}

// Each case expects exactly one error, and still the rows that could be read.
struct BadCase {
    const char* name;
    std::string data;
    std::vector<Row> rows;
    std::string error;
};

TEST_F(CSVMapTest, ReportsWhatDoesNotParseAndReadsTheRest) {
    const BadCase cases[] = {
        {"unclosed quote loses its own line only", "a,b\n\"open, 1\n2,3\n", {{"open, 1", ""}, {"2", "3"}},
         "CSV line 2 of the Row table: a quoted field is not closed; it is read to the end of its line"},
        {"text after a closing quote", "a,b\nx,\"y\"z\n", {{"x", "yz"}},
         "CSV line 2 of the Row table: text after the closing quote of a field: \"z\""},
        {"more fields than the header", "a,b\n1,2,3\n", {{"1", "2"}},
         "CSV line 2 of the Row table: 3 fields, but the header names 2; the extra fields are ignored"},
        {"line numbers count the lines inside quotes", "a,b\n\"1\n2\",x\n3,4,5\n", {{"1\n2", "x"}, {"3", "4"}},
         "CSV line 4 of the Row table: 3 fields, but the header names 2; the extra fields are ignored"},
        {"a column the record lacks", "a,d\n1,2\n", {{"1", ""}}, "CSV Field Not Found In ClassTemplate: d  length: 1  in Row"},
    };
    for (const BadCase& c : cases) {
        errors.clear();
        EXPECT_EQ(CSVMap<Row>().loadCsvFromString(c.data), c.rows) << c.name;
        // Must be an ASSERT, since front() on an empty vector is undefined.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors.front(), c.error) << c.name;
    }
}

TEST_F(CSVMapTest, ConvertsEachCellByItsMembersType) {
    // Lists are split at '|' and vector components at ':'. The language is accepted by name in the
    // first record and by number in the second, where 1 gives the same value as "Russian".
    auto rows = CSVMap<Typed>().loadCsvFromString("count,speed,on,tags,position,language\n"
                                                  "3,1.5,true,fire|ice|wind,1:2:-3.5,Russian\n"
                                                  "7,2,False,solo,,1\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].count, 3);
    EXPECT_FLOAT_EQ(rows[0].speed, 1.5f);
    EXPECT_TRUE(rows[0].on);
    EXPECT_EQ(rows[0].tags, (std::vector<std::string>{"fire", "ice", "wind"}));
    EXPECT_FLOAT_EQ(rows[0].position.x, 1);
    EXPECT_FLOAT_EQ(rows[0].position.y, 2);
    EXPECT_FLOAT_EQ(rows[0].position.z, -3.5f);
    EXPECT_EQ(rows[0].language, Common::Language::Russian);
    EXPECT_EQ(rows[1].count, 7);
    EXPECT_FALSE(rows[1].on);
    EXPECT_EQ(rows[1].tags, (std::vector<std::string>{"solo"}));
    // The position cell of this record is empty, which keeps the default and, as the last check
    // shows, is not an error.
    EXPECT_FLOAT_EQ(rows[1].position.z, 0);
    EXPECT_EQ(rows[1].language, Common::Language::Russian);
    EXPECT_TRUE(errors.empty());
}

// A bad cell does not cost the record: the row is still returned. "1:2" has two of the three
// components, and `x` staying 0 shows that no part of it is applied.
TEST_F(CSVMapTest, AValueThatDoesNotFitKeepsTheDefaultAndIsReported) {
    auto rows = CSVMap<Typed>().loadCsvFromString("count,position\nmany,1:2\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].count, -1);
    EXPECT_FLOAT_EQ(rows[0].position.x, 0);
    // Both cells are reported, in column order; the count has to hold before the entries are
    // indexed.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "CSV line 2 of the Typed table: the value \"many\" of column count does not fit its field; the default is kept");
    EXPECT_NE(errors[1].find("\"1:2\" of column position"), std::string::npos) << errors[1];
}

TEST_F(CSVMapTest, ReadsAResourceAndAPersistentFileAndNothingWhenMissing) {
    // The load calls below name no world, so this one is made current before they run.
    engine::World world;
    world.MakeCurrent();
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("lanefall-csv-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "resources/Tables");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(folder / "resources/Tables/rows.csv") << "a,b\nfrom,resource\n";
    world.resources().Mount(folder / "resources");
    world.Subsystem<engine::Application>().SetPersistentDataPath(folder / "data");
    // Only the resources folder is created above, so this write relies on the data folder existing
    // once its path has been set. The columns are in reverse order to show that cells are matched
    // by header name, not by position.
    std::ofstream(folder / "data/rows.csv") << "b,a\nfile,persistent\n";

    // Resources are named without the ".csv" ending, persistent files with it.
    auto resource = CSVMap<Row>().loadCsvFromFile("Tables/rows");
    ASSERT_TRUE(resource);
    EXPECT_EQ(*resource, (std::vector<Row>{{"from", "resource"}}));
    auto persistent = CSVMap<Row>().loadCsvFromPersistentPathFile("rows.csv");
    ASSERT_TRUE(persistent);
    EXPECT_EQ(*persistent, (std::vector<Row>{{"persistent", "file"}}));
    // A missing file gives no result at all, unlike an empty table, which gives an empty list.
    EXPECT_FALSE(CSVMap<Row>().loadCsvFromFile("Tables/none"));
    EXPECT_FALSE(CSVMap<Row>().loadCsvFromPersistentPathFile("none.csv"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Quillmoor::Lanefall::Helpers::test

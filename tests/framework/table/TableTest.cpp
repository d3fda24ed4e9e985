// The tab-separated table facility: line sources, trimming, binding by header name, cell conversion,
// errors, and the keyed managers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/table/DeviceInfoTableItem.h"
#include "framework/table/DeviceTypeTableItem.h"
#include "framework/table/MultiLanguagesTables.h"
#include "framework/table/TableHelp.h"
#include "framework/table/TableParser.h"
#include "framework/utils/FileUtils.h"
#include "tests/support/HeadlessWorld.h"

namespace fs = std::filesystem;
using namespace Korvane::UIFrameWork;

// Covers the path from a tab-separated text file to typed records and the managers that look them
// up by key. The fixture writes table files into a temporary asset folder and starts a headless
// world over it on first use. Row declares which header name fills which field; the parser follows
// that list, converts each cell, and either returns the records or logs the failing cell and
// throws. Managers keep the parsed records with an index by key and can be reloaded from another
// folder. The TableHelp test needs no world, as it only splits and converts strings.
enum class Shape { Box = 0, Capsule = 1, Circle = 2 };

// Gives the parser the names it accepts in a Shape cell. The specialization has to stand before
// the first use of the template with Shape, so it comes ahead of Row's field list.
template <>
struct Korvane::UIFrameWork::TableEnumNames<Shape> {
    // The views point at string literals, which live as long as the program, so returning them is
    // fine.
    static std::vector<std::pair<std::string_view, Shape>> Members() {
        return {{"Box", Shape::Box}, {"Capsule", Shape::Capsule}, {"Circle", Shape::Circle}};
    }
};

namespace {

// A type with no conversion from text. It can be listed as a field, but a cell that would fill it
// is an error.
struct Opaque {
    int x = 0;
};

// A record with one field of every kind a table cell can fill, and one it cannot.
struct Row : ITableItem {
    int Id = 0;
    // The narrow type gives the range check an edge: 255 fits and 256 is refused.
    uint8_t Small = 0;
    SmartInt Secret;
    float Scale = 0;
    double Precise = 0;
    std::vector<int> Ids;
    std::vector<std::string> Tags;
    std::string Text;
    Shape Kind = Shape::Box;
    Opaque Blob;

    // The number under which a manager files the record.
    int Key() const override { return Id; }
    // Built once, on the first call. Binding goes by the header's names and not by this order, so
    // a table may put Text before Small or leave columns out, and fields without a column keep
    // their defaults.
    static const TableFieldsOf<Row>& TableFields() {
        static const auto fields = TableFieldsOf<Row>{}
                                       .Field("Id", &Row::Id)
                                       .Field("Small", &Row::Small)
                                       .Field("Secret", &Row::Secret)
                                       .Field("Scale", &Row::Scale)
                                       .Field("Precise", &Row::Precise)
                                       .Field("Ids", &Row::Ids)
                                       .Field("Tags", &Row::Tags)
                                       .Field("Text", &Row::Text)
                                       .Field("Kind", &Row::Kind)
                                       .Field("Blob", &Row::Blob);
        return fields;
    }
};

class TableTest : public ::testing::Test {
protected:
    // The empty scene list and the asset root are in place before a world can start, because
    // World() hands over the options only when it creates one.
    TableTest() {
        Write("Scenes/Scenes.json", "[]");
        options.assetsRoot = assets.Path();
    }
    void Write(const std::string& relative, const std::string& text) {
        const fs::path path = fs::path(assets.Path()) / relative;
        fs::create_directories(path.parent_path());
        // Binary mode keeps \r\n and the byte order mark exactly as a test wrote them. The
        // temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    Testing::HeadlessWorld& World() {
        // Created on the first call and reused after that, so changing the options later has no
        // effect.
        if (!world) world = std::make_unique<Testing::HeadlessWorld>(options);
        return *world;
    }
    std::vector<Row> Parse(const std::string& text) {
        Write("table/t.txt", text);
        World();
        auto rows = TableParser::Parse<Row>("table/t");
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. A
        // missing result becomes an empty list, which the caller's size check then catches.
        EXPECT_TRUE(rows.has_value());
        return rows ? *rows : std::vector<Row>{};
    }

    // Declared before the world and so destroyed after it: the folder outlives the world that
    // reads from it.
    Testing::TempDir assets;
    Testing::HeadlessWorldOptions options;
    std::unique_ptr<Testing::HeadlessWorld> world;
};

TEST_F(TableTest, ConvertsEveryFieldKind) {
    auto rows = Parse("Id\tSmall\tSecret\tScale\tPrecise\tIds\tTags\tText\tKind\n"
                      "7\t255\t-42\t1.5\t0.125\t1,,x,3\ta,,b\tplain\tCapsule\n"
                      "8\t0\t0\t-2\t1e3\t\t\t\t2\n");
    ASSERT_EQ(rows.size(), 2u);
    const Row& r = rows[0];
    EXPECT_EQ(r.Id, 7);
    EXPECT_EQ(r.Small, 255);
    EXPECT_EQ(r.Secret, -42);
    EXPECT_FLOAT_EQ(r.Scale, 1.5f);
    EXPECT_DOUBLE_EQ(r.Precise, 0.125);
    // Inside a list cell, blank and non-numeric pieces are skipped: 1,,x,3 gives 1 and 3. A bad
    // cell for a plain int field refuses the whole table instead.
    EXPECT_EQ(r.Ids, (std::vector<int>{1, 3}));
    EXPECT_EQ(r.Tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.Text, "plain");
    EXPECT_EQ(r.Kind, Shape::Capsule);
    EXPECT_EQ(rows[1].Kind, Shape::Circle);  // enumerations take numbers too
    EXPECT_DOUBLE_EQ(rows[1].Precise, 1000.0);
    EXPECT_TRUE(rows[1].Ids.empty());        // empty cell: default
}

TEST_F(TableTest, TextCellsUnquote) {
    struct Case {
        std::string cell;
        std::string text;
    };
    // Doubled quotes shrink first, and then one outer pair goes if the text is longer than two
    // characters. Three quotes, x and three quotes become two, x and two, and then one, x and one.
    // Four quotes shrink to two and stay.
    const Case cases[] = {
        {"\"a,b\"", "a,b"},                 // outer quotes go
        {"\"\"", "\""},                      // a doubled quote is one quote
        {"say \"\"hi\"\"", "say \"hi\""},
        {"\"\"\"x\"\"\"", "\"x\""},          // doubled quotes first, then the outer pair
        {"\"x\"", "x"},
        {"\"\"\"\"", "\"\""},                // two quotes left: not longer than two, kept
        {"\"ab", "\"ab"},
    };
    std::string table = "Id\tText\n";
    // Each row has the same Id, which the parser accepts: duplicate keys matter only to a manager.
    for (const auto& c : cases) table += "1\t" + c.cell + "\n";
    auto rows = Parse(table);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Text, cases[i].text) << cases[i].cell;
}

TEST_F(TableTest, TrimmingAndBindingFollowTheHeader) {
    // Line 2 starts with an empty cell: trimming eats its tab and the cells shift left.
    // The header's empty cell is dropped before numbering, so Text binds the second column.
    // A short line leaves the rest at defaults; unknown header names bind nothing.
    auto rows = Parse("\xEF\xBB\xBFId\t\tText\tNope\r\n"
                      "\t5\tshifted\r\n"
                      "  9\tnine\tignored  \r\n"
                      "\n\n"
                      "3\r\n");
    // Blank lines make no record, so three remain. Id and Text bind only because the byte order
    // mark and the carriage return were taken off the header.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Id, 5);
    EXPECT_EQ(rows[0].Text, "shifted");
    EXPECT_EQ(rows[1].Id, 9);
    EXPECT_EQ(rows[1].Text, "nine");
    EXPECT_EQ(rows[2].Id, 3);
    EXPECT_EQ(rows[2].Text, "");
}

TEST_F(TableTest, ConversionFailureNamesRowColumnFieldAndRefusesTheTable) {
    struct Case {
        std::string table;
        std::string log;
    };
    // Rows count from 1 with the header as row 1, and columns count from 1 too: x2 is on the third
    // line in the first column, hence Row=3 Column=1. The value after Get is the cell's text, and
    // Want names the field's type.
    const Case cases[] = {
        {"Id\tText\n1\tok\nx2\tbad\n", "ParseError: Row=3 Column=1 Name=Id Want=int32 Get=x2"},
        {"Text\tSmall\na\t256\n", "ParseError: Row=2 Column=2 Name=Small Want=uint8 Get=256"},
        {"Id\tScale\n1\t1,5\n", "ParseError: Row=2 Column=2 Name=Scale Want=float Get=1,5"},
        {"Id\tScale\n1\t1e39\n", "ParseError: Row=2 Column=2 Name=Scale Want=float Get=1e39"},  // past float
        {"Id\tKind\n1\tTriangle\n", "ParseError: Row=2 Column=2 Name=Kind Want=Shape Get=Triangle"},
        {"Id\tBlob\n1\tdata\n", "ParseError: Row=2 Column=2 Name=Blob Want=Opaque Get=data"},
        {"Id\tSecret\n1\t99999999999\n", "ParseError: Row=2 Column=2 Name=Secret Want=SmartInt Get=99999999999"},
    };
    World();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "table/bad" + std::to_string(i);
        Write(name + ".txt", cases[i].table);
        // Cleared for each case, so a message from an earlier table cannot satisfy the check
        // below.
        world->Log().Clear();
        EXPECT_THROW(TableParser::Parse<Row>(name), TableParseError) << cases[i].log;
        EXPECT_TRUE(world->Log().Contains(cases[i].log)) << cases[i].log;
    }
}

TEST_F(TableTest, FewerThanTwoLinesYieldsNothing) {
    Write("table/header.txt", "Id\tText\n\n");
    World();
    // A file with only a header and a file that does not exist end alike: no value and a logged
    // message, but no exception.
    for (const std::string name : {"table/header", "table/absent"}) {
        world->Log().Clear();
        EXPECT_FALSE(TableParser::Parse<Row>(name).has_value());
        EXPECT_TRUE(world->Log().Contains("表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：" + name));
    }
}

TEST_F(TableTest, FallsBackToTheStreamFileFolderUntrimmed) {
    World();
    // No asset named extra exists in this test, so the parser turns to the file made here. Its
    // lines are divided by the word LineEnd: the first piece is the header, the second the one
    // record, and the empty rest adds none.
    ASSERT_TRUE(FileUtils::Instance().CreateFile("extra", "Id\tTextLineEnd4\t four LineEnd"));
    auto rows = TableParser::Parse<Row>("extra");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].Id, 4);
    EXPECT_EQ((*rows)[0].Text, " four ");  // pieces from the file keep their spaces
}

TEST(TableHelpTest, SplitsAndParsesLeniently) {
    EXPECT_EQ(TableHelp::GetIntArray("1,,x,3"), (std::vector<int>{1, 3}));
    EXPECT_EQ(TableHelp::GetIntArray(""), std::vector<int>{});
    // A plain number is taken as a list with one element.
    EXPECT_EQ(TableHelp::GetIntArray(12), std::vector<int>{12});
    EXPECT_EQ(TableHelp::GetFloatArray("0.5,a,,-2,1e39"), (std::vector<float>{0.5f, -2.0f}));  // 1e39: past float
    EXPECT_EQ(TableHelp::GetStringArray("a,,b,"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(TableHelp::GetStringArray(""), std::vector<std::string>{});
    // This one splits at semicolons, so a comma stays inside its piece.
    EXPECT_EQ(TableHelp::GetStrArray("a;b,c;;"), (std::vector<std::string>{"a", "b,c"}));

    const TableHelp::Props props{{"n", "17"}, {"bad", "x"}, {"list", "4,5"}};
    EXPECT_EQ(TableHelp::GetStringProp(props, "n"), "17");
    EXPECT_EQ(TableHelp::GetStringProp(props, "none"), "");
    EXPECT_EQ(TableHelp::GetIntProp(props, "n"), 17);
    // A value that is not a number and a missing key both give 0, so a caller cannot tell either
    // from a stored 0.
    EXPECT_EQ(TableHelp::GetIntProp(props, "bad"), 0);
    EXPECT_EQ(TableHelp::GetIntProp(props, "none"), 0);
    EXPECT_EQ(TableHelp::GetIntArray(props, "list"), (std::vector<int>{4, 5}));
    EXPECT_EQ(TableHelp::GetIntArray(props, "none"), std::vector<int>{});
    EXPECT_EQ(TableHelp::GetStringArray(props, "list"), (std::vector<std::string>{"4", "5"}));
}

// A manager over a table the test writes; named per test so each gets a fresh plain singleton.
struct TestTableManager : TableManager<Row, TestTableManager> {
    // The name carries no extension and is relative to the asset root. A reload can put a folder
    // in front of it.
    static std::string StaticTableName() { return "table/managed"; }
};

TEST_F(TableTest, ManagerLooksUpByKeyAndReloads) {
    // Three versions of one table: a good one with key 7 twice, another in the alt folder with
    // other keys, and one that fails to convert.
    Write("table/managed.txt", "Id\tText\n7\tfirst\n8\teight\n7\tlater\n");
    Write("alt/table/managed.txt", "Id\tText\n9\tnine\n");
    Write("broken/table/managed.txt", "Id\tText\nx\tbad\n");
    World();
    auto& manager = TestTableManager::Instance();
    // The manager is a singleton, so its content is loaded explicitly here. An empty folder name
    // means the plain path.
    manager.ReloadTableInFile("");
    EXPECT_EQ(manager.TableName(), "table/managed");
    // Both records with key 7 stay in the full list. Only the lookup by key settles on one of
    // them.
    ASSERT_EQ(manager.GetAllItem().size(), 3u);
    ASSERT_NE(manager.GetItem(7), nullptr);
    EXPECT_EQ(manager.GetItem(7)->Text, "later");  // the later record with a key wins

    world->Log().Clear();
    // GetItem logs a missing key, while GetItemWithOutWarm gives the same null in silence and
    // suits keys that may be absent.
    EXPECT_EQ(manager.GetItem(5), nullptr);
    EXPECT_TRUE(world->Log().Contains("5 not exists"));
    world->Log().Clear();
    EXPECT_EQ(manager.GetItemWithOutWarm(5), nullptr);
    EXPECT_EQ(world->Log().Entries().size(), 0u);

    manager.ReloadTableInFile("alt");
    EXPECT_EQ(manager.GetItemWithOutWarm(7), nullptr);  // keys of the old table are gone
    ASSERT_NE(manager.GetItem(9), nullptr);
    EXPECT_EQ(manager.TableData().size(), 1u);

    // The parse error does not escape from the reload. The manager ends up empty instead of
    // keeping the alt table, so key 9 is gone as well.
    manager.ReloadTableInFile("broken");
    EXPECT_TRUE(manager.GetAllItem().empty());
    EXPECT_EQ(manager.GetItemWithOutWarm(9), nullptr);
}

TEST_F(TableTest, DeviceTablesReadTheirNamedColumns) {
    Write("table/deviceInfo.txt", "Id\ttag\tname\n1\tphone\t\"Phone, big\"\n");
    Write("table/deviceType.txt", "Id\ttype\tchild\n2\tmobile\t1,3\n");
    World();
    DeviceInfoTableManager::Instance().ReloadTableInFile("");
    DeviceTypeTableManager::Instance().ReloadTableInFile("");
    const auto* info = DeviceInfoTableManager::Instance().GetItem(1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->tag, "phone");
    // The quotes in the cell are removed and the comma stays, as only tabs divide cells.
    EXPECT_EQ(info->name, "Phone, big");
    const auto* type = DeviceTypeTableManager::Instance().GetItem(2);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->type, "mobile");
    // This field is text, so the list 1,3 arrives unsplit.
    EXPECT_EQ(type->child, "1,3");
    MultiLanguagesTables::Instance().Init();
}

}  // namespace

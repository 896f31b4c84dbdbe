/*
 * Feeds hand-made table bytes to the row loader and checks which rows survive, what LoadError()
 * says and which lines reach the log. The loading tests build their bytes with Table() or Bytes,
 * pass them to a RowModelImpl or a model, then read the rows back in file order or by key.
 * Wherever log lines are counted, a TestEngine is created before the table, because the log
 * belongs to that engine. Damaged tables go through LoadCases() and one shared test body, and the
 * later tests look at single rules more closely. The manager tests leave the bytes out and ask for
 * tables whose files cannot be found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "TableBytes.h"
#include "config/LocalModelManager.h"
#include "core/Singleton.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace mergefort {

// A small row type: an int key, a float and a string last, so a cut inside the last field of
// the last row can be shown.
class TestRow : public LocalRow<TestRow> {
 public:
  static constexpr std::string_view data_file = "TestRow";
  static constexpr std::string_view type_name = "TestRow";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  const KeyType& Key() const { return id; }
  // The order here is the order in a row's bytes after the two-byte row length: id, value, name,
  // as AddRow writes them. Moving an entry would break the byte offsets worked out in the cases
  // below.
  static constexpr auto Fields() {
    return std::tuple{Field("id", &TestRow::id), Field("value", &TestRow::value),
                      Field("name", &TestRow::name)};
  }
  int32_t id = 0;
  float value = 0;
  std::string_view name;
};

namespace {

using engine::LogLevel;
using testing::Bytes;
using testing::CountLines;
using testing::ExpectErrors;
using testing::TempDir;
using testing::TestEngine;

struct Row {
  int32_t id;
  const char* name;
};

// A table file of TestRow rows, each with value 0.5 (3F 00 00 00).
Bytes& AddRow(Bytes& bytes, const Row& r) {
  // The row length counts its own two bytes and the string's two-byte length, so "alpha" gives 17,
  // written as 00 11.
  return bytes.Short(int16_t(2 + 4 + 4 + 2 + std::string_view(r.name).size()))
      .Int(r.id)
      .Int(0x3F000000)
      .Str(r.name);
}

// A given count replaces the true number of rows in the header, so a test can promise four rows
// and supply three. The rows themselves are written in full either way.
Bytes Table(std::initializer_list<Row> rows, std::optional<int32_t> count = std::nullopt) {
  Bytes bytes;
  bytes.Int(count.value_or(int32_t(rows.size())));
  for (const Row& r : rows)
    AddRow(bytes, r);
  return bytes;
}

// Walks the row list and not the key index, so file order and repeated keys show: keys 7, 8, 7
// give {7, 8, 7}.
std::vector<int32_t> Ids(const RowModelImpl<TestRow>& table) {
  std::vector<int32_t> ids;
  for (const auto& row : table.GetAllElement())
    ids.push_back(row->id);
  return ids;
}

// One whole, odd or damaged table and what must be left of it. The note is looked at only when
// error is "", so a case with an error has no use for one.
struct LoadCase {
  const char* name;
  std::vector<uint8_t> bytes;
  std::vector<int32_t> kept;  // ids of the rows in the table afterwards
  const char* error;          // part of LoadError(), "" for a complete load
  const char* note = "";      // part of a plain log line or warning of a complete load
};

// Row sizes: "alpha" row = 2+4+4+2+5 = 17 bytes; the table header is 4 bytes.
const Bytes kThree = Table({{1, "alpha"}, {2, "bravo"}, {3, "charl"}});
// kThree counted as four rows.
const Bytes kThreeOfFour = Table({{1, "alpha"}, {2, "bravo"}, {3, "charl"}}, 4);

// Row 3 of kThree starts at byte 38, with its length at 38, id at 40, value at 44, string length
// at 48 and text at 50 to 54. A cut to 42 bytes leaves half the id, so the row is dropped. A cut
// to 52 leaves two letters of "charl", and the row stays with an empty name.
std::vector<LoadCase> LoadCases() {
  // The same cut to 52 bytes becomes a failure once the header promises a fourth row: row 3 is
  // still kept, but row 4 finds no bytes for its length. With a count of 0x7FFFFFFF, loading must
  // stop at the first row that is not there, row 2.
  return {
      {"complete", kThree.Take(), {1, 2, 3}, ""},
      {"count zero", Table({}).Take(), {}, ""},
      {"count zero with rows after it", Table({{1, "alpha"}}, 0).Take(), {}, ""},
      {"count negative",
       Table({{1, "alpha"}}, -1).Take(),
       {},
       "",
       "row count -1 is negative; the table is empty"},
      {"count cut", testing::Hex("00 00 01"), {}, "data ends at byte 3 inside the row count"},
      {"empty", {}, {}, "inside the row count"},
      {"cut inside the third row's int",
       kThree.Cut(4 + 17 + 17 + 4),
       {1, 2},
       "row 3 of 3: data ends at byte 42 inside an int"},
      // The string is the row's last field: the row stays, its text read as "".
      {"cut inside the last row's string",
       kThree.Cut(4 + 17 + 17 + 14),
       {1, 2, 3},
       "",
       "get string ecode error length 7 at byte 48 runs past the end"},
      {"cut after the last string's length",
       kThree.Cut(kThree.size() - 1),
       {1, 2, 3},
       "",
       "get string ecode error"},
      {"cut inside a string, a row still to come",
       kThreeOfFour.Cut(4 + 17 + 17 + 14),
       {1, 2, 3},
       "row 4 of 4: data ends at byte 52 inside a short"},
      {"count larger than the rows",
       Table({{1, "alpha"}}, 0x7FFFFFFF).Take(),
       {1},
       "row 2 of 2147483647: data ends"},
  };
}

class LoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadTest, KeepsTheRowsReadBeforeAFailure) {
  const LoadCase& c = GetParam();
  TestEngine session;
  // Filled only for cases that must fail, so a complete load runs with no error announced. It is
  // declared after session and so destroyed before it, which matters because it is built from that
  // engine.
  std::optional<ExpectErrors> expected;
  if (!std::string_view(c.error).empty())
    expected.emplace(session, "read resource file failed :: Pack/ExcelData/TestRow");
  const RowModelImpl<TestRow> table(c.bytes);
  EXPECT_EQ(Ids(table), c.kept);
  if (std::string_view(c.error).empty()) {
    EXPECT_EQ(table.LoadError(), "");
    EXPECT_EQ(CountLines(session.log(), LogLevel::Error), 0);
    if (!std::string_view(c.note).empty()) {
      // The note may come at either level, a negative count as a warning and a bad string length
      // as info, so the two counts are added and must make exactly one line.
      EXPECT_EQ(CountLines(session.log(), LogLevel::Info, {c.note}) +
                    CountLines(session.log(), LogLevel::Warning, {c.note}),
                1);
    }
  } else {
    // The case holds only a part of the message, so this searches for it and prints the whole text
    // when it is not found.
    EXPECT_NE(table.LoadError().find(c.error), std::string::npos) << table.LoadError();
    EXPECT_EQ(CountLines(session.log(), LogLevel::Error,
                         {"read resource file failed :: Pack/ExcelData/TestRow"}),
              1);
    // The error line names only the file. The reason goes out on its own info line, which must
    // hold the full LoadError() text.
    EXPECT_EQ(CountLines(session.log(), LogLevel::Info, {table.LoadError()}), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, LoadTest, ::testing::ValuesIn(LoadCases()), testing::CaseName());

TEST(LocalModel, AStringCutByTheEndOfTheDataIsEmptyInTheRowItEnds) {
  TestEngine session;
  const RowModelImpl<TestRow> table(kThree.Cut(4 + 17 + 17 + 14));
  ASSERT_EQ(table.GetAllElement().size(), 3u);
  EXPECT_EQ(table.GetElementById(3)->name, "");
  // The value was read before the cut string, so it must come through untouched.
  EXPECT_EQ(table.GetElementById(3)->value, 0.5f);
}

TEST(LocalModel, AStringLengthBelowTwoIsEmptyAndTheNextFieldFollowsIt) {
  TestEngine session;
  // Row 2: id 2, value 0, a name of length 1; row 3 starts right after that length.
  const RowModelImpl<TestRow> table(
      AddRow(AddRow(Bytes().Int(3), {1, "alpha"}).Short(0).Int(2).Int(0).Short(1), {3, "charl"})
          .Take());
  ASSERT_EQ(Ids(table), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(table.LoadError(), "");
  EXPECT_EQ(table.GetElementById(2)->name, "");
  EXPECT_EQ(table.GetElementById(3)->name, "charl");
  // Row 2 starts at byte 21, after the 4-byte count and 17 bytes of row 1, which puts its string
  // length at 21 + 2 + 4 + 4 = 31. A length counts its own two bytes, so 1 is too small. Only
  // those two bytes are consumed, and row 3 is read from byte 33.
  EXPECT_EQ(CountLines(session.log(), LogLevel::Info,
                       {"get string ecode error length 1 at byte 31 is below 2"}),
            1);
}

TEST(LocalModel, NegativeCountIsAnEmptyTableLoaded) {
  TestEngine session;
  RowModelImpl<TestRow> table(Table({{1, "alpha"}}, -3).Take());
  EXPECT_TRUE(table.GetAllElement().empty());
  EXPECT_EQ(table.LoadError(), "");
  EXPECT_TRUE(table.LoadFromBytes(Table({{1, "alpha"}}, -3).Take(), "Pack/ExcelData/TestRow"));
  // One warning comes from the constructor and one from the explicit LoadFromBytes call, as each
  // load reports the count again.
  EXPECT_EQ(CountLines(session.log(), LogLevel::Warning, {"row count -3 is negative"}), 2);
}

TEST(LocalModel, ReadsFieldsInOrder) {
  TestEngine session;
  const RowModelImpl<TestRow> table(kThree.Take());
  // The middle row is used because it is found only if row 1 took exactly its 17 bytes.
  const auto row = table.GetElementById(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name, "bravo");
  EXPECT_EQ(row->value, 0.5f);
}

// The rows' texts point into the table's own copy of the bytes (or the row's mended copy), not
// into the bytes it was given.
TEST(LocalModel, ARowKeepsItsTextsAfterTheBytesItWasReadFromAreGone) {
  TestEngine session;
  std::optional<RowModelImpl<TestRow>> table;
  {
    // The inner scope destroys these bytes before any text is read, so a view into them would
    // dangle.
    const std::vector<uint8_t> bytes = Table({{1, "alpha"}, {2, "br\xFFvo"}}).Take();
    table.emplace(std::span<const uint8_t>(bytes));
  }
  const TestRow* plain = table->GetElementById(1);
  const TestRow* mended = table->GetElementById(2);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(mended, nullptr);
  EXPECT_EQ(plain->name, "alpha");
  // FF cannot occur in UTF-8 and is replaced by U+FFFD, the bytes EF BF BD. The text grows from 5
  // bytes to 7, so it no longer matches the file's bytes.
  EXPECT_EQ(mended->name, "br\xEF\xBF\xBDvo");
}

TEST(LocalModel, DuplicateKeysInOrderIndexTheLater) {
  TestEngine session;
  // The equal keys are neighbours here, so the keys are still in ascending order. The next test
  // repeats a key after a larger one, where the order is broken.
  const RowModelImpl<TestRow> table(Table({{7, "first"}, {7, "later"}, {8, "other"}}).Take());
  EXPECT_EQ(table.GetElementById(7)->name, "later");
  EXPECT_EQ(table.GetElementById(8)->name, "other");
}

TEST(LocalModel, DuplicateKeysKeepBothRowsAndIndexTheLater) {
  TestEngine session;
  const RowModelImpl<TestRow> table(Table({{7, "first"}, {8, "other"}, {7, "later"}}).Take());
  ASSERT_EQ(Ids(table), (std::vector<int32_t>{7, 8, 7}));
  // The earlier row stays reachable through the list only, since the lookup by key 7 gives the
  // later one.
  EXPECT_EQ(table.GetAllElement()[0]->name, "first");
  EXPECT_EQ(table.GetElementById(7)->name, "later");
}

TEST(LocalModel, RowLengthIsNotUsedToFindTheNextRow) {
  TestEngine session;
  Bytes bytes;
  // Both row lengths are wrong on purpose: each row really takes 2 + 4 + 4 + 2 + 1 = 13 bytes, but
  // they claim 0 and 32767. A loader that skipped ahead by them would lose row 2.
  bytes.Int(2).Short(0).Int(1).Int(0).Str("a").Short(int16_t(0x7FFF)).Int(2).Int(0).Str("b");
  const RowModelImpl<TestRow> table(bytes.Take());
  EXPECT_EQ(Ids(table), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(table.GetAllElement()[1]->name, "b");
  // The length is still kept as the file gave it, not worked out from the fields.
  EXPECT_EQ(table.GetAllElement()[0]->getLength(), 0);
}

TEST(LocalModel, BytesAfterTheLastRowAreReportedButKeepTheLoad) {
  TestEngine session;
  // The extra int adds four bytes that the count of 1 does not cover.
  const RowModelImpl<TestRow> table(Bytes().Raw(Table({{1, "a"}}).Take()).Int(9).Take());
  EXPECT_EQ(Ids(table), (std::vector<int32_t>{1}));
  EXPECT_EQ(table.LoadError(), "");
  EXPECT_EQ(CountLines(session.log(), LogLevel::Warning, {"4 bytes after the last of 1 rows"}), 1);
}

TEST(LocalModel, MissingKeyIsNoneWithAWarning) {
  TestEngine session;
  const RowModelImpl<TestRow> table(kThree.Take());
  EXPECT_EQ(table.GetElementById(9), nullptr);
  EXPECT_EQ(CountLines(session.log(), LogLevel::Warning,
                       {"LocalModels.ModelImpl.TestRowModelImpl find element Error key = 9"}),
            1);
}

TEST(LocalModel, StringKeysAreCaseSensitive) {
  TestEngine session;
  Bytes bytes;
  // A row length of 0 will do, because the fields alone decide where the row ends.
  bytes.Int(1).Short(0).Str("MaxLevel").Str("40").Str("");
  const Conf_ItemModel table(bytes.Take());
  ASSERT_NE(table.GetElementById("MaxLevel"), nullptr);
  EXPECT_EQ(table.GetElementById("MaxLevel")->value, "40");
  EXPECT_EQ(table.GetElementById("maxlevel"), nullptr);
  EXPECT_EQ(CountLines(session.log(), LogLevel::Warning,
                       {"Conf_ItemModelImpl find element Error key = maxlevel"}),
            1);
}

TEST(LocalModel, DbFileNameIsUnderExcelData) {
  EXPECT_EQ(MergeItem_ItemModelImpl::GetDbFileName(MergeItem_Item::data_file),
            "Pack/ExcelData/MergeItem_Item");
  // The data file name need not match the row type's name, so paths must be built from data_file.
  EXPECT_EQ(GoldenDragonEggGiftConfig_Item().GetFilename(),
            "WeaponSupplyProbabilityDistribution_Item");
}

TEST(LocalModelManager, AMissingTableIsLoggedOnceAndLeftEmpty) {
  // An empty data directory makes sure that the table file cannot be found.
  const TempDir empty;
  TestEngine session(testing::DataConfig(empty.str()));
  ExpectErrors expected(session, "Config file:Pack/ExcelData/MergeItem_Item not Find");
  auto& manager = Singleton<LocalModelManager>::GetSingleton();
  auto& first = manager.GetMergeItem_ItemModelInstance();
  auto& second = manager.GetMergeItem_ItemModelInstance();
  EXPECT_EQ(&first, &second);
  EXPECT_TRUE(first.GetAllElements().empty());
  EXPECT_EQ(first.modelImpl->LoadError(), "Config file:Pack/ExcelData/MergeItem_Item not Find");
  // Two requests give one error line, so the second must return the existing instance without
  // reporting the missing file again.
  EXPECT_EQ(CountLines(session.log(), LogLevel::Error,
                       {"Config file:Pack/ExcelData/MergeItem_Item not Find"}),
            1);
}

TEST(LocalModelManager, WithoutAnEngineATableIsEmpty) {
  // A living engine would send the load down another path, so the test first makes sure there is
  // none.
  ASSERT_EQ(engine::Engine::TryGet(), nullptr);
  const Stage_ItemModel table;
  EXPECT_TRUE(table.GetAllElements().empty());
  EXPECT_EQ(table.modelImpl->LoadError(), "Config file:Pack/ExcelData/Stage_Item not Find");
}

}  // namespace
}  // namespace mergefort

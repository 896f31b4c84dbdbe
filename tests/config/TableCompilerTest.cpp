/*
 * Compiles CSV text to table bytes and checks both the bytes and the errors. Good sources go
 * through Compile() and are mostly read back with RowModelImpl, so compiler and loader must agree
 * on each encoding; two tests compare with bytes written out by hand. Bad sources are listed in
 * ErrorCases() and must give a CsvError with the right line, column and message. EveryKindRow
 * supplies the schema for nearly all of this, so a change to its fields shifts the header, the
 * sample rows and the expected columns together.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "TableBytes.h"
#include "app/tables/TableCompiler.h"
#include "config/LocalModels.h"
#include "support/CaseName.h"

namespace mergefort {

// A row with one field of every encoding, to compile and read back.
class EveryKindRow : public LocalRow<EveryKindRow> {
 public:
  static constexpr std::string_view data_file = "EveryKind";
  static constexpr std::string_view type_name = "EveryKindRow";
  // The duplicate key case relies on this: two rows clash when their id is equal, whatever the
  // other fields hold.
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  const KeyType& Key() const { return id; }
  static constexpr auto Fields() {
    using R = EveryKindRow;
    // These names in this order are what the CSV header must spell out. The range field is stored
    // as plain text, but its IntPair format makes the compiler check the content, so "3;6" passes
    // and "3-6" is refused.
    return std::tuple{
        Field("id", &R::id),
        Field("small", &R::small),
        Field("big", &R::big),
        Field("ratio", &R::ratio),
        Field("exact", &R::exact),
        Field("flag", &R::flag),
        Field("when", &R::when),
        Field("label", &R::label),
        Field("range", &R::range, StringFormat::IntPair),
    };
  }
  int32_t id = 0;
  int16_t small = 0;
  int64_t big = 0;
  float ratio = 0;
  double exact = 0;
  bool flag = false;
  DateTime when;
  std::string_view label;
  std::string_view range;
};

namespace {

const char* const kHeader = "id,small,big,ratio,exact,flag,when,label,range\n";
const char* const kGoodRow = "1,-2,5000000000,0.8,0.1,true,2024-01-31 12:00:00,hi,3;6\n";

// A compile error is recorded as a test failure with its position, but does not stop the test. The
// caller gets no bytes back, fewer than the four that even an empty table has, so its own checks
// fail as well.
std::vector<uint8_t> Compile(const std::string& csv) {
  auto result = CompileTable(csv, RowSchema<EveryKindRow>());
  if (const auto* error = std::get_if<CsvError>(&result)) {
    ADD_FAILURE() << error->line << ":" << error->column << ": " << error->message;
    return {};
  }
  return std::get<std::vector<uint8_t>>(result);
}

TEST(TableCompiler, EveryKindReadsBackThroughTheGameLoader) {
  const auto bytes = Compile(std::string(kHeader) + kGoodRow +
                             "2,7,-1,1e-3,2.5,0,0001-01-01 00:00:00.001,\"a, \"\"quoted\"\"\n"
                             "text\",1;1\n");
  const RowModelImpl<EveryKindRow> table(bytes);
  ASSERT_EQ(table.LoadError(), "");
  ASSERT_EQ(table.GetAllElement().size(), 2u);
  const EveryKindRow& a = *table.GetAllElement()[0];
  EXPECT_EQ(a.small, -2);
  // 5000000000 is above the 32-bit limit of 4294967295, so a field cut to four bytes would show
  // here.
  EXPECT_EQ(a.big, 5000000000);
  // Exact comparison is meant: the text 0.8 must become the very float that the literal 0.8f
  // gives.
  EXPECT_EQ(a.ratio, 0.8f);
  EXPECT_EQ(a.exact, 0.1);
  EXPECT_TRUE(a.flag);
  EXPECT_EQ(a.when.ToString(), "2024-01-31 12:00:00");
  EXPECT_EQ(a.label, "hi");
  EXPECT_EQ(a.range, "3;6");
  const EveryKindRow& b = *table.GetAllElement()[1];
  // The source says 0 here and "true" in the first row, so both spellings of a bool are covered.
  EXPECT_FALSE(b.flag);
  EXPECT_EQ(b.when.ToString(), "0001-01-01 00:00:00.001");
  // Inside quotes a comma and a line break are plain text, and a doubled quote stands for one.
  EXPECT_EQ(b.label, "a, \"quoted\"\ntext");
}

TEST(TableCompiler, WritesTheExactFormatWithRowLengthsInBytes) {
  // The source line ends in a comma, which makes desc an empty field and not a missing one.
  auto result = CompileTable("key,value,desc\nk,\xC3\xA9,\n", RowSchema<Conf_Item>());
  ASSERT_TRUE(std::holds_alternative<std::vector<uint8_t>>(result));
  // count 1; row length 2+3+4+2 = 11; "k"; "é" (2 bytes); "".
  EXPECT_EQ(std::get<std::vector<uint8_t>>(result),
            testing::Hex("00 00 00 01  00 0B  00 03 6B  00 04 C3 A9  00 02"));
}

TEST(TableCompiler, AcceptsCrlfByteOrderMarkAndEmptyLines) {
  const auto bytes = Compile(std::string("\xEF\xBB\xBF") +
                             "id,small,big,ratio,exact,flag,when,label,range\r\n\r\n" +
                             "1,0,0,0,0,1,1970-01-01 00:00:00,x,1;2\r\n\n");
  const RowModelImpl<EveryKindRow> table(bytes);
  EXPECT_EQ(table.LoadError(), "");
  ASSERT_EQ(table.GetAllElement().size(), 1u);
  // As the last field on a CRLF line, range would end in a stray carriage return if only the line
  // feed were removed.
  EXPECT_EQ(table.GetAllElement()[0]->range, "1;2");
}

TEST(TableCompiler, HeaderOnlyGivesAnEmptyTable) {
  // The four bytes are the row count, which is written even when there are no rows.
  EXPECT_EQ(Compile(kHeader), testing::Hex("00 00 00 00"));
}

struct ErrorCase {
  const char* name;
  std::string csv;
  int line;
  int column;
  const char* message;  // part of the message
};

// A bad value is reported where its field starts, at the opening quote if it has one: in
// 1,0,0,"0,8" that is column 7. Something missing is reported just past the end, so the 14
// characters of 1,0,0,0,0,true give column 15. An unterminated quote is reported where it opens.
// Columns count characters: after two é the last field is at column 39, where counting bytes would
// give 41.
std::vector<ErrorCase> ErrorCases() {
  const std::string h = kHeader;
  return {
      {"empty file", "", 1, 1, "no header row"},
      {"header name", "id,smal,big,ratio,exact,flag,when,label,range\n", 1, 4,
       "header column 2 is \"smal\", expected \"small\""},
      {"header too short", "id,small,big\n", 1, 13,
       "header ends after 3 columns; next expected \"ratio\""},
      {"header too long", "id,small,big,ratio,exact,flag,when,label,range,extra\n", 1, 48,
       "header has 10 columns, EveryKindRow has 9"},
      {"bad int", h + "x1,0,0,0,0,true,1970-01-01 00:00:00,a,1;2\n", 2, 1,
       "field \"id\" (int) cannot hold \"x1\""},
      {"int out of range", h + "2147483648,0,0,0,0,true,1970-01-01 00:00:00,a,1;2\n", 2, 1,
       "-2147483648 to 2147483647"},
      {"short out of range", h + "1,40000,0,0,0,true,1970-01-01 00:00:00,a,1;2\n", 2, 3,
       "field \"small\" (short)"},
      {"decimal comma", h + "1,0,0,\"0,8\",0,true,1970-01-01 00:00:00,a,1;2\n", 2, 7,
       "field \"ratio\" (float) cannot hold \"0,8\""},
      {"float out of range", h + "1,0,0,1e50,0,true,1970-01-01 00:00:00,a,1;2\n", 2, 7,
       "finite decimal"},
      {"bad bool", h + kGoodRow + "2,0,0,0,0,yes,1970-01-01 00:00:00,a,1;2\n", 3, 11,
       "field \"flag\" (bool) cannot hold \"yes\": expected true, false, 1 or 0"},
      {"bad date", h + "1,0,0,0,0,true,2024-02-30 00:00:00,a,1;2\n", 2, 16, "expected a date"},
      {"bad number in a string field", h + "1,0,0,0,0,true,1970-01-01 00:00:00,a,3-6\n", 2, 38,
       "field \"range\" (string) cannot hold \"3-6\": expected two whole numbers"},
      {"unterminated quote", h + kGoodRow + "3,0,0,0,0,true,1970-01-01 00:00:00,\"open,1;2\n", 3,
       36, "unterminated quoted field"},
      {"quote inside a plain field", h + "1,0,0,0,0,true,1970-01-01 00:00:00,a\"b,1;2\n", 2, 37,
       "a quote inside an unquoted field"},
      {"text after a closing quote", h + "1,0,0,0,0,true,1970-01-01 00:00:00,\"a\"b,1;2\n", 2, 39,
       "text after the closing quote"},
      {"too few values", h + "1,0,0,0,0,true\n", 2, 15,
       "row has 6 values, EveryKindRow has 9 fields"},
      {"too many values", h + "1,0,0,0,0,true,1970-01-01 00:00:00,a,1;2,9\n", 2, 42,
       "row has 10 values"},
      {"duplicate key", h + kGoodRow + "2,0,0,0,0,true,1970-01-01 00:00:00,a,1;2\n" + kGoodRow, 4,
       1, "duplicate key \"1\" (first on line 2)"},
      {"columns count characters", h + "1,0,0,0,0,true,1970-01-01 00:00:00,\xC3\xA9\xC3\xA9,x\n", 2,
       39, "field \"range\""},
      {"invalid utf-8", h + "1,0,0,0,0,true,1970-01-01 00:00:00,a\xFF,1;2\n", 2, 37,
       "not valid UTF-8"},
  };
}

class CompileErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CompileErrorTest, NamesLineColumnAndProblem) {
  const ErrorCase& c = GetParam();
  auto result = CompileTable(c.csv, RowSchema<EveryKindRow>());
  // This must stop the test, since std::get below would throw if the source had compiled.
  ASSERT_TRUE(std::holds_alternative<CsvError>(result));
  const CsvError& error = std::get<CsvError>(result);
  // The message is printed with a wrong line or column, as it tells which problem the compiler met
  // instead.
  EXPECT_EQ(error.line, c.line) << error.message;
  EXPECT_EQ(error.column, c.column) << error.message;
  EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(Sources, CompileErrorTest, ::testing::ValuesIn(ErrorCases()),
                         testing::CaseName());

}  // namespace
}  // namespace mergefort

/*
 * Checks the text form of a board in both directions. WriteBoardString turns a list of optional
 * pieces into entries closed by semicolons, and ParseBoardString turns such text back into cells
 * plus a list of problems. The tests fix the exact text, a round trip and the handling of damaged
 * input, where a bad entry still takes up one cell so that the cells after it keep their
 * positions.
 */
#include <gtest/gtest.h>

#include "board/BoardString.h"

namespace {

using mergefort::ParseBoardString;
using mergefort::StoredCell;
using mergefort::StoredPiece;
using mergefort::WriteBoardString;

TEST(BoardString, WritesOneEntryPerCellEachEndedBySemicolon) {
  const std::vector<StoredCell> cells = {StoredPiece{7, true}, std::nullopt, StoredPiece{6, false},
                                         std::nullopt,         std::nullopt, StoredPiece{3, true},
                                         std::nullopt,         std::nullopt, std::nullopt,
                                         std::nullopt,         std::nullopt};
  // An empty cell becomes 0; a piece becomes 1, its number and its flag as 1 or 0, so {6, false}
  // gives 1,6,0.
  EXPECT_EQ(WriteBoardString(cells), "1,7,1;0;1,6,0;0;0;1,3,1;0;0;0;0;0;");
  std::string twentyEmpty;
  for (int i = 0; i < 20; ++i)
    twentyEmpty += "0;";
  EXPECT_EQ(WriteBoardString(std::vector<StoredCell>(20)), twentyEmpty);
  EXPECT_EQ(WriteBoardString({}), "");
}

TEST(BoardString, ReadsWhatItWrites) {
  const std::vector<StoredCell> cells = {std::nullopt, StoredPiece{4, true}, StoredPiece{40, false},
                                         std::nullopt};
  const auto parsed = ParseBoardString(WriteBoardString(cells));
  EXPECT_EQ(parsed.cells, cells);
  EXPECT_TRUE(parsed.problems.empty());
}

TEST(BoardString, SkipsWhatItCannotReadAndSaysWhere) {
  struct Case {
    const char* text;
    std::vector<StoredCell> cells;
    std::vector<int> problemAt;
  };
  // Problem indexes count entries from 0. In "2,5,1;;1,3,1;" entry 0 starts with an unknown 2 and
  // entry 1 is blank, so both are reported and read as empty, yet the piece still lands in cell 2.
  const Case cases[] = {
      {"", {}, {}},
      {"0;1,4,1;", {std::nullopt, StoredPiece{4, true}}, {}},
      {"0;1,4,1", {std::nullopt, StoredPiece{4, true}}, {}},  // no final ';'
      {"1,x,1;1,5,0;", {std::nullopt, StoredPiece{5, false}}, {0}},
      {"2,5,1;;1,3,1;", {std::nullopt, std::nullopt, StoredPiece{3, true}}, {0, 1}},
      {"1;1,;1, 3,1;1,3x,0;",
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
       {0, 1, 2, 3}},
      {"1,99999999999,1;", {std::nullopt}, {0}},
      // A shortened entry keeps its piece, with the flag clear; extra fields are ignored.
      {"1,6;1,2,1,9;", {StoredPiece{6, false}, StoredPiece{2, true}}, {}},
      {"1,-3,1;0,7;", {StoredPiece{-3, true}, std::nullopt}, {}},
      {";;;", {std::nullopt, std::nullopt, std::nullopt}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseBoardString(c.text);
    EXPECT_EQ(parsed.cells, c.cells);
    std::vector<int> at;
    for (const auto& p : parsed.problems)
      at.push_back(p.index);
    EXPECT_EQ(at, c.problemAt);
  }
}

TEST(BoardString, AProblemNamesTheEntryText) {
  const auto parsed = ParseBoardString("0;1,abc,0;");
  ASSERT_EQ(parsed.problems.size(), 1u);
  EXPECT_EQ(parsed.problems[0].index, 1);
  // The reported text leaves out the closing semicolon.
  EXPECT_EQ(parsed.problems[0].entry, "1,abc,0");
  EXPECT_FALSE(parsed.problems[0].why.empty());
}

}  // namespace

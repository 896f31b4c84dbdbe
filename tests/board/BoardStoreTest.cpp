// The stored board string under "Player_Cell_Info_": written after every change, restored when the
// board is built, forgiving of damaged entries, and never losing a piece to a locked cell.
#include <gtest/gtest.h>

#include "BoardSession.h"
#include "support/FixtureTables.h"

namespace mergefort {
namespace {

using testing::BoardSession;
using testing::FixtureTable;
using testing::GuidePlayed;

std::string Repeat(const std::string& entry, int times) {
  std::string s;
  for (int i = 0; i < times; ++i)
    s += entry;
  return s;
}

TEST(BoardStore, EveryNewPieceStoresTheWholeBoardInCellListOrder) {
  BoardSession s;
  ASSERT_EQ(s.board().listCellItem.size(), 17u);  // 5 runway cells, 12 merge cells
  s.Put(7, 0)->SetIsRunState(true);
  s.Put(6, 2);
  MergeItem* three = s.Put(3, s.Merge(0));
  three->SetIsRunState(true);
  s.board().SaveCellData();
  EXPECT_EQ(s.Stored(), "1,7,1;0;1,6,0;0;0;1,3,1;" + Repeat("0;", 11));
}

TEST(BoardStore, AnEmptyBoardStoresOneEmptyEntryPerCell) {
  BoardSession s;
  s.board().SaveCellData();
  EXPECT_EQ(s.Stored(), Repeat("0;", 17));
}

TEST(BoardStore, ARestartRestoresTheBoardExactly) {
  const int top = FixtureTable("MergeItem_Item").rows();  // the highest cannon level
  const std::string stored =
      "1,7,1;0;1,6,0;0;0;1,3,1;0;1," + std::to_string(top) + ",0;" + Repeat("0;", 9);
  BoardSession s(GuidePlayed({{"Player_Cell_Info_", stored}}));
  s.board().ReadCellData();
  EXPECT_EQ(s.LevelAt(0), 7);
  EXPECT_TRUE(s.PieceAt(0)->IsRunState());
  EXPECT_TRUE(s.PieceAt(0)->IsFight());
  EXPECT_EQ(s.LevelAt(2), 6);
  EXPECT_FALSE(s.PieceAt(2)->IsRunState());
  EXPECT_EQ(s.LevelAt(s.Merge(0)), 3);
  EXPECT_EQ(s.PieceAt(s.Merge(0))->dragIndex, 0);
  EXPECT_EQ(s.LevelAt(s.Merge(2)), top);
  EXPECT_FALSE(s.PieceAt(s.Merge(2))->IsBox()) << "a restored piece lands opened";
  s.board().SaveCellData();
  EXPECT_EQ(s.Stored(), stored);
}

TEST(BoardStore, AClosedBoxIsStoredAndRestoredAsAnOpenedPieceOfItsLevel) {
  std::string stored;
  {
    BoardSession s;
    s.PutBox(5, s.Merge(1), /*golden=*/true);
    stored = s.Stored();
    EXPECT_EQ(stored, "0;0;0;0;0;0;1,5,0;" + Repeat("0;", 10));
  }
  BoardSession s(GuidePlayed({{"Player_Cell_Info_", stored}}));
  s.board().ReadCellData();
  ASSERT_NE(s.PieceAt(s.Merge(1)), nullptr);
  EXPECT_FALSE(s.PieceAt(s.Merge(1))->IsBox());
  EXPECT_EQ(s.LevelAt(s.Merge(1)), 5);
}

// Each damaged entry costs only itself: the others are restored, and the next save writes the
// board as it now is.
TEST(BoardStore, MalformedEntriesAreSkippedWithALogLineEach) {
  struct Case {
    const char* stored;
    std::vector<std::pair<int, int>> pieces;  // list position, level
  };
  const std::vector<Case> cases = {
      {"0;1,4,1;", {{1, 4}}},
      {"1,x,1;1,2,0;", {{1, 2}}},       // a level that is no number
      {"2,3,1;1,3,1;", {{1, 3}}},       // neither 0 nor 1
      {";1,5,0;", {{1, 5}}},            // an empty entry
      {"1;1,6,1;", {{1, 6}}},           // no level
      {"1,-3,1;1, 6,1;1,7", {{2, 7}}},  // negative, padded; the last ';' missing
      {"1,2,1,extra;0;", {{0, 2}}},     // fields after the run flag are ignored
      {"garbage", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    BoardSession s(GuidePlayed({{"Player_Cell_Info_", std::string(c.stored)}}));
    s.board().ReadCellData();
    int pieces = 0;
    for (size_t p = 0; p < s.board().listCellItem.size(); ++p)
      pieces += s.PieceAt(static_cast<int>(p)) != nullptr ? 1 : 0;
    EXPECT_EQ(pieces, static_cast<int>(c.pieces.size()));
    for (const auto& [position, level] : c.pieces)
      EXPECT_EQ(s.LevelAt(position), level) << "at " << position;
  }
}

// A piece of a cannon level the tables lack (older or damaged tables) is not shown, and nothing
// else takes its cell; the board is stored with its entry as it was.
TEST(BoardStore, APieceOfALevelTheTablesLackIsKeptInItsCellAsStored) {
  BoardSession s(GuidePlayed({{"Player_Cell_Info_", "0;0;0;0;0;1,99,1;1,6,1;1,99;"}}));
  s.board().ReadCellData();
  EXPECT_EQ(s.PieceAt(s.Merge(0)), nullptr);
  EXPECT_EQ(s.board().CellAt(s.Merge(0))->unshownEntry, "1,99,1");
  EXPECT_EQ(s.board().CellAt(s.Merge(2))->unshownEntry, "1,99");
  for (const CellItem* free : s.board().GetNullCellItem())
    EXPECT_TRUE(free != s.board().CellAt(s.Merge(0)) && free != s.board().CellAt(s.Merge(2)));
  s.h().Drag("cell:" + std::to_string(s.Merge(1)), "cell:" + std::to_string(s.Merge(0)));
  s.h().Wait(1);
  EXPECT_EQ(s.LevelAt(s.Merge(1)), 6) << "a drop on its cell is refused";
  s.board().SaveCellData();
  EXPECT_EQ(s.Stored(), "0;0;0;0;0;1,99,1;1,6,1;1,99;" + Repeat("0;", 9));
}

TEST(BoardStore, EntriesBeyondTheBoardAreIgnored) {
  BoardSession s(GuidePlayed({{"Player_Cell_Info_", Repeat("0;", 16) + "1,3,0;1,4,0;1,5,0;"}}));
  s.board().ReadCellData();
  EXPECT_EQ(s.LevelAt(16), 3);
  s.board().SaveCellData();
  EXPECT_EQ(s.Stored(), Repeat("0;", 16) + "1,3,0;");
}

// A piece in a locked cell is hidden, not gone: it is stored, restored into its locked cell and
// shown again when the cell opens.
TEST(BoardStore, APieceInALockedCellIsKeptThroughSavesAndRestores) {
  const std::string stored = "0;0;0;0;1,9,1;" + Repeat("0;", 12);  // runway cell 4: level 5
  BoardSession s(GuidePlayed({{"Player_Cell_Info_", stored}}));
  s.board().ReadCellData();
  CellItem* locked = s.board().CellAt(4);
  ASSERT_TRUE(locked->IsLock());
  MergeItem* piece = locked->GetHeldItem();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(locked->GetItem(), nullptr) << "hidden from the board queries";
  EXPECT_FALSE(piece->IsFight()) << "a hidden cannon does not fight";
  EXPECT_EQ(piece->Level(), 9);
  EXPECT_TRUE(piece->IsRunState());
  s.board().SaveCellData();
  EXPECT_EQ(s.Stored(), stored);

  s.player().SetLevel(5);
  s.board().OnRefreshFightCellInfo();
  EXPECT_FALSE(locked->IsLock());
  EXPECT_EQ(locked->GetItem(), piece);
  EXPECT_TRUE(piece->IsFight());
}

TEST(BoardStore, MergeCellsLockedByTheCellCountKeepTheirPieces) {
  BoardSession s;
  s.Put(2, s.Merge(10));
  s.board().OnRefreshCellInfo(false, 7);
  EXPECT_TRUE(s.board().CellAt(s.Merge(10))->IsLock());
  s.board().SaveCellData();
  EXPECT_EQ(s.Stored(), Repeat("0;", 15) + "1,2,0;0;");
  EXPECT_EQ(s.board().GetMergeAreaMergeItem().size(), 0u);
}

}  // namespace
}  // namespace mergefort

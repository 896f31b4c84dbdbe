// The board and runway sections of the state dump.
#include <gtest/gtest.h>

#include "BoardSession.h"

namespace mergefort {
namespace {

using testing::BoardSession;

// The list holds 5 runway cells before the 12 merge cells, so runway cell 0 is entry 0 with index
// 100, and merge cell 1 is entry 5 + 1 = 6 with index 1.
TEST(BoardDump, OneEntryPerCellListPositionWithItsPiece) {
  BoardSession s;
  s.Put(7, 0)->SetIsRunState(true);
  s.PutBox(3, s.Merge(1), /*golden=*/true);
  s.Put(2, s.Merge(2));
  const nlohmann::json dump = s.h().Dump();
  const nlohmann::json& board = dump["board"];
  ASSERT_EQ(board.size(), 17u);
  // The entry is compared as a whole, so a key added or dropped fails here, and unshownEntry must
  // be present even when null.
  EXPECT_EQ(board[0], (nlohmann::json{{"cellIndex", 100},
                                      {"state", "Fight"},
                                      {"locked", false},
                                      {"highlighted", false},
                                      {"piece",
                                       {{"level", 7},
                                        {"box", false},
                                        {"golden", false},
                                        {"runState", true},
                                        {"fight", true},
                                        {"dragIndex", 100}}},
                                      {"unshownEntry", nullptr}}));
  EXPECT_EQ(board[4]["locked"], true);  // opens at player level 5
  EXPECT_EQ(board[4]["piece"], nullptr);
  EXPECT_EQ(board[6]["cellIndex"], 1);
  EXPECT_EQ(board[6]["state"], "Idle");
  EXPECT_EQ(board[6]["piece"]["box"], true);
  EXPECT_EQ(board[6]["piece"]["golden"], true);
  // Drag indexes in the order the pieces were made: 100 for the runway piece, 2 for the one in
  // merge cell 2.
  EXPECT_EQ(dump["runway"], (nlohmann::json{100, 2})) << "the box joins when it opens";
}

}  // namespace
}  // namespace mergefort

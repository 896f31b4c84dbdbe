/*
 * Checks two steps of the automatic player: choosing the cannon to sell, and reading a snapshot of
 * the scene into a board of pieces and free cells. Both are called as static functions on plain
 * structs, so no game has to run. The sale is tried on a table of small boards, and the snapshot
 * is put together cell by cell.
 */
#include "app/sim/Autoplayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using mergefort::sim::Autoplayer;

// Merge-area pieces stand at positions 10, 11, ... in the order given; runway ones at 0, 1, ...
Autoplayer::Board BoardOf(const std::vector<int>& merge, const std::vector<int>& runway = {}) {
  // The two ranges of positions stay apart for up to ten runway pieces; an eleventh would share
  // position 10 with the first merge piece.
  Autoplayer::Board board;
  for (size_t i = 0; i < runway.size(); ++i)
    board.pieces.push_back({static_cast<int>(i), runway[i], true});
  for (size_t i = 0; i < merge.size(); ++i)
    board.pieces.push_back({10 + static_cast<int>(i), merge[i], false});
  return board;
}

TEST(Autoplayer, SellsTheLowestCannonThatIsNotABuyOnItsWayUp) {
  // For merge levels 3, 4, 5, 9, 7 and buy level 3, the run is 3, 4, 5. Of the 9 and 7 left over,
  // 7 is the lower and stands fifth, at position 14.
  const struct {
    const char* what;
    Autoplayer::Board board;
    int buyLevel;
    // No value means that nothing is to be sold.
    std::optional<int> sold;  // position
  } cases[] = {
      {"below the buy level goes first", BoardOf({5, 1, 4}), 3, 11},
      {"the buy level and the run above it stay", BoardOf({3, 4, 5, 9, 7}), 3, 14},
      {"a gap ends the run", BoardOf({3, 5, 8}), 3, 11},
      {"the run goes on through runway cannons", BoardOf({3, 5, 9}, {4}), 3, 12},
      {"runway cannons are never sold", BoardOf({3, 4}, {1, 2}), 3, std::nullopt},
      {"a board that is all run keeps everything", BoardOf({2, 3, 4, 5}), 2, std::nullopt},
      {"no cannon at the buy level: the lowest goes", BoardOf({6, 4, 5}), 3, 11},
      {"an empty board", BoardOf({}), 1, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Autoplayer::PieceToSell(c.board, c.buyLevel), c.sold) << c.what;
}

// A cell that holds a piece the tables cannot show takes no new one: it is not free. Locked cells
// and cells gone from the scene are neither free nor played.
TEST(Autoplayer, ACellKeepingAnUnshownPieceIsNotFree) {
  // `unshown` is given apart from the piece, so a cell can report no piece and still be taken.
  const auto cell = [](int index, std::optional<int> piece, bool unshown, bool locked = false) {
    return mergefort::sim::SeenCell{.exists = true,
                                    .cellIndex = index,
                                    .locked = locked,
                                    .holdsPiece = piece.has_value(),
                                    .level = piece.value_or(0),
                                    .unshown = unshown};
  };
  mergefort::sim::Snapshot seen;
  seen.cells = {cell(100, std::nullopt, true),
                cell(101, std::nullopt, false),
                cell(0, 3, false),
                cell(1, std::nullopt, true),
                cell(2, std::nullopt, false),
                cell(3, std::nullopt, false, true),
                {},
                cell(5, 4, false, true)};
  // The expected positions match places in `seen.cells`: cell 101 is entry 1, cell 2 is entry 4,
  // and the level 3 piece of cell 0 is entry 2.
  Autoplayer::Board board;
  board.freeMerge = {99};  // what the last look saw goes
  Autoplayer::ReadBoard(seen, board);
  EXPECT_EQ(board.freeRunway, std::vector<int>{1});
  EXPECT_EQ(board.freeMerge, std::vector<int>{4});
  // The locked cell 5 holds a level 4 piece, which must not be counted.
  ASSERT_EQ(board.pieces.size(), 1u);
  EXPECT_EQ(board.pieces[0].position, 2);
  EXPECT_EQ(board.pieces[0].level, 3);
}

}  // namespace

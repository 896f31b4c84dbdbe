/*
 * Checks the search for two pieces that auto merge may join. FindMergePair gets one slot per cell
 * and returns the indexes of the first two that fit, or nothing. The helpers build slots that
 * differ in one property at a time, so each case shows which property rules a slot out.
 */
#include <gtest/gtest.h>

#include "board/MergePairs.h"

namespace {

using mergefort::FindMergePair;
using mergefort::MergeSlot;

MergeSlot Piece(int level, bool hasNext = true) {
  return {
      .hasPiece = true, .isBox = false, .isFight = false, .level = level, .hasNextLevel = hasNext};
}
MergeSlot Box(int level) {
  MergeSlot s = Piece(level);
  s.isBox = true;
  return s;
}
const MergeSlot kEmpty{};

TEST(MergePairs, TakesTheFirstPairInCellOrder) {
  using Pair = std::optional<std::pair<size_t, size_t>>;
  struct Case {
    const char* name;
    std::vector<MergeSlot> slots;
    Pair pair;
  };
  const Case cases[] = {
      {"2 3 2 3", {Piece(2), Piece(3), Piece(2), Piece(3)}, Pair{{0, 2}}},
      {"3 2 3 after the first pair merged", {kEmpty, Piece(3), kEmpty, Piece(3)}, Pair{{1, 3}}},
      {"a box is never paired", {Box(2), Piece(2)}, std::nullopt},
      {"a box as second is skipped", {Piece(2), Box(2), Piece(2)}, Pair{{0, 2}}},
      {"different levels", {Piece(1), Piece(2), Piece(3)}, std::nullopt},
      {"empty cells", {kEmpty, kEmpty}, std::nullopt},
      // The highest level cannot merge: the next pair is taken instead of stalling on it.
      {"top pair skipped", {Piece(40, false), Piece(40, false), Piece(5), Piece(5)}, Pair{{2, 3}}},
      {"only top pairs", {Piece(40, false), Piece(40, false)}, std::nullopt},
      {"no slots", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindMergePair(c.slots), c.pair);
  }
}

TEST(MergePairs, TheSecondPieceMustNotStandOnTheRunway) {
  MergeSlot fighting = Piece(4);
  fighting.isFight = true;
  // The runway piece is second here and there is no other partner, so nothing is found.
  EXPECT_EQ(FindMergePair({Piece(4), fighting}), std::nullopt);
  // The search goes on past the runway piece and pairs slot 0 with slot 2.
  EXPECT_EQ(FindMergePair({Piece(4), fighting, Piece(4)}), (std::pair<size_t, size_t>{0, 2}));
}

}  // namespace

// The pair search of auto merge and of the idle hint, on a plain description of the merge cells
// so that its order can be tested without a board.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace mergefort {

// What the search needs to know of one merge cell, in cell-list order.
struct MergeSlot {
  bool hasPiece = false;  // an open cell holding a piece (a hidden piece counts as none)
  bool isBox = false;
  bool isFight = false;
  int level = 0;
  bool hasNextLevel = false;  // a cannon of level + 1 exists
};

// The first pair (a, b), a before b, of pieces of one level that are no boxes, b not on a
// runway cell, whose level has a next one: a pair of the highest level cannot merge, and taking
// it would stall every later pair for as long as it stands. Indices into `slots`.
[[nodiscard]] std::optional<std::pair<size_t, size_t>> FindMergePair(
    const std::vector<MergeSlot>& slots);

}  // namespace mergefort

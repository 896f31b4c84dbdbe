/*
 * The result depends on slot order alone, because the nested scan returns at its first match: the
 * lowest a wins, then the lowest b.
 */
#include "board/MergePairs.h"

namespace mergefort {

std::optional<std::pair<size_t, size_t>> FindMergePair(const std::vector<MergeSlot>& slots) {
  // Plain pieces of levels 3, 5, 5, 3 give (0, 3), not (1, 2).
  for (size_t a = 0; a < slots.size(); ++a) {
    const MergeSlot& first = slots[a];
    if (!first.hasPiece || first.isBox || !first.hasNextLevel)
      continue;
    for (size_t b = a + 1; b < slots.size(); ++b) {
      const MergeSlot& second = slots[b];
      if (second.hasPiece && !second.isBox && !second.isFight && second.level == first.level)
        return std::pair{a, b};
    }
  }
  return std::nullopt;
}

}  // namespace mergefort

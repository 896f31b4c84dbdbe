// Weighted draws of egg levels. The weights of a range of levels become shares of a pool of 100
// entries: each level goes in (int)(weight / sum * 100) times, in single precision and truncated,
// so a share below 1 % never wins and rounding may leave the pool a little short of 100.
#pragma once

#include <optional>
#include <vector>

namespace mergefort {

struct GiftWeight {
  int level = 0;
  int weight = 0;
};

// The pool, levels in the order of `weights`. Empty when the weights sum to nothing.
[[nodiscard]] std::vector<int> BuildGiftPool(const std::vector<GiftWeight>& weights);

// The pool shuffled and an entry drawn at a uniform index, with the engine's random numbers;
// none when the pool is empty.
[[nodiscard]] std::optional<int> DrawGiftLevel(const std::vector<GiftWeight>& weights);

}  // namespace mergefort

// Weighted draws of egg levels. The weights of a range of levels become shares of a pool of 100
// entries: each level goes in (int)(weight / sum * 100) times, in single precision and truncated,
// so a share below 1 % never wins and rounding may leave the pool a little short of 100.
//
// A table that leaves the pool empty (every weight 0, or every share below 1 %) still gives an
// egg its level, so that an egg owed to the player never waits for ever: the draw then follows
// the weights themselves, and with no weight at all it takes the range's lowest level. Each such
// table fault is logged once a session.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace mergefort {

struct GiftWeight {
  int level = 0;
  int weight = 0;  // below 0 counts as 0
};

// The pool, levels in the order of `weights`. Empty when the weights sum to nothing.
[[nodiscard]] std::vector<int> BuildGiftPool(const std::vector<GiftWeight>& weights);

// The pool shuffled and an entry drawn at a uniform index, with the engine's random numbers; from
// an empty pool, as above. None only when `weights` is empty. `table` names the table in the log.
[[nodiscard]] std::optional<int> DrawGiftLevel(const std::vector<GiftWeight>& weights,
                                               std::string_view table);

// Logs a fault of a gift table as an error, once a session for each text.
void ReportGiftTable(const std::string& fault);

}  // namespace mergefort

// The two sums of an evolution: the crystals it yields and what is left of its cooldown.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace mergefort {

struct EvolutionRules {
  static constexpr double kGoldPerCrystalPerLevel = 10000;

  // gold / (unlocked level x 10,000) plus every board cannon's crystal value, summed in double
  // precision and truncated toward zero; never below 0.
  [[nodiscard]] static int CrystalCount(double gold, int unLockMaxItemLevel,
                                        const std::vector<int>& crystalValues);
  // The seconds left of a cooldown of `length` begun at `start` (Unix seconds); 0 when none was
  // begun or it is over. A start in the future leaves more than `length`.
  [[nodiscard]] static int64_t LeftTime(std::optional<int64_t> start, int64_t now, int64_t length);
};

}  // namespace mergefort

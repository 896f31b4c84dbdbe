#include "features/tech/EvolutionRules.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace mergefort {

int EvolutionRules::CrystalCount(double gold, int unLockMaxItemLevel,
                                 const std::vector<int>& crystalValues) {
  double sum = unLockMaxItemLevel > 0 ? gold / (unLockMaxItemLevel * kGoldPerCrystalPerLevel) : 0;
  for (const int value : crystalValues)
    sum += value;
  if (!(sum > 0))
    return 0;
  const double whole = std::trunc(sum);
  return whole >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                  : static_cast<int>(whole);
}

int64_t EvolutionRules::LeftTime(std::optional<int64_t> start, int64_t now, int64_t length) {
  if (!start)
    return 0;
  // Any two stored times differ by less than 2^64, so the difference is taken unsigned: a start
  // from a damaged save cannot overflow it, and the time left saturates.
  constexpr auto kMost = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (*start > now) {  // a start still to come, as on a clock set back: more than the length
    const uint64_t ahead = static_cast<uint64_t>(*start) - static_cast<uint64_t>(now);
    return ahead > kMost - static_cast<uint64_t>(length) ? std::numeric_limits<int64_t>::max()
                                                         : length + static_cast<int64_t>(ahead);
  }
  const uint64_t passed = static_cast<uint64_t>(now) - static_cast<uint64_t>(*start);
  return passed < static_cast<uint64_t>(length) ? length - static_cast<int64_t>(passed) : 0;
}

}  // namespace mergefort

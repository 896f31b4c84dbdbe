#include "features/tech/EvolutionRules.h"

#include <cmath>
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
  const int64_t passed = now - *start;
  return passed < length ? length - passed : 0;
}

}  // namespace mergefort

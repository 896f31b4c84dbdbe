// The seconds from a stored time to now. A stored time is outside data: one far in the past or
// future saturates instead of overflowing.
#pragma once

#include <cstdint>
#include <limits>

namespace mergefort {

[[nodiscard]] inline int64_t ElapsedSeconds(int64_t now, int64_t then) {
  int64_t elapsed = 0;
  if (__builtin_sub_overflow(now, then, &elapsed))
    return then < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return elapsed;
}

}  // namespace mergefort

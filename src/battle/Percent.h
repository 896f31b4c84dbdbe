// Tech percentages are applied in single precision and truncated toward zero. A result past the
// range of an int (a huge kill reward at a high bonus) is held at the nearest end of the range, as
// converting it directly would be undefined.
#pragma once

#include <cmath>
#include <limits>

namespace mergefort {

[[nodiscard]] inline int TruncToInt(float value) {
  constexpr float kTop = 2147483648.0f;  // 2^31, the first float above every int
  if (std::isnan(value))
    return 0;
  if (value >= kTop)
    return std::numeric_limits<int>::max();
  if (value < -kTop)
    return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// trunc(percent / 100 x amount), in single precision.
[[nodiscard]] inline int ApplyPercent(float percent, float amount) {
  return TruncToInt(percent / 100.0f * amount);
}

}  // namespace mergefort

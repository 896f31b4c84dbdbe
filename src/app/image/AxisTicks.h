// Where a chart axis starts and ends and where its labelled ticks go: round numbers (1, 2 or 5
// times a power of ten) on a linear axis, powers of ten on a logarithmic one.
#pragma once

#include <vector>

namespace mergefort {

struct AxisTicks {
  double lo = 0, hi = 1;      // the axis' ends, in the axis' own units (log10 on a log axis)
  std::vector<double> ticks;  // in the same units, lo … hi
};

// An axis from `min` to `max` (min ≤ max) widened to whole steps, with at most `maxTicks` ticks;
// `whole` keeps the step at 1 or more, for counts.
[[nodiscard]] AxisTicks LinearTicks(double min, double max, int maxTicks, bool whole);
// An axis over the decades from `min` to `max` (both above 0), in log10 units, with a tick on
// every decade or every second, fifth, ... so that at most `maxTicks` are labelled; over one or
// two decades also at 2 and 5 times each power of ten.
[[nodiscard]] AxisTicks LogTicks(double min, double max, int maxTicks);

}  // namespace mergefort

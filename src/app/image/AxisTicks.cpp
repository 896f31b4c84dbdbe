#include "app/image/AxisTicks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mergefort {

namespace {

// The round steps in increasing order: 1, 2, 5, 10, 20, 50, ... times a power of ten.
double NextRoundStep(double step) {
  const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  const double m = step / power;
  return (m < 1.5 ? 2 : m < 3.5 ? 5 : 10) * power;
}

// The first round step at or above `rough`.
double RoundStepFrom(double rough) {
  double step = std::pow(10.0, std::floor(std::log10(rough)));
  while (step < rough * (1 - 1e-9))
    step = NextRoundStep(step);
  return step;
}

}  // namespace

AxisTicks LinearTicks(double min, double max, int maxTicks, bool whole) {
  if (!(max > min))
    max = min + (whole ? 1 : std::max(1.0, std::abs(min)));
  const int steps = std::max(1, maxTicks - 1);
  double step = RoundStepFrom((max - min) / steps);
  if (whole)
    step = std::max(step, 1.0);
  AxisTicks axis;
  // Widening to whole steps can add a step at either end; one too many takes the next step.
  for (;; step = NextRoundStep(step)) {
    axis.lo = std::floor(min / step + 1e-9) * step;
    axis.hi = std::ceil(max / step - 1e-9) * step;
    if (std::lround((axis.hi - axis.lo) / step) <= steps)
      break;
  }
  const long count = std::lround((axis.hi - axis.lo) / step);
  for (long i = 0; i <= count; ++i)
    axis.ticks.push_back(axis.lo + step * static_cast<double>(i));
  return axis;
}

AxisTicks LogTicks(double min, double max, int maxTicks) {
  AxisTicks axis;
  axis.lo = std::floor(std::log10(min) + 1e-9);
  axis.hi = std::max(axis.lo + 1, std::ceil(std::log10(max) - 1e-9));
  const int decades = static_cast<int>(axis.hi - axis.lo);
  int every = 1;
  for (int m : std::array{1, 2, 3, 5, 10, 20, 50}) {
    every = m;
    if (decades / m + 1 <= maxTicks)
      break;
  }
  // An axis of a decade or two reads better with 2 and 5 marked between the powers of ten.
  const bool between = decades <= 2 && maxTicks >= 3 * decades + 1;
  for (int d = 0; d <= decades; d += every) {
    axis.ticks.push_back(axis.lo + d);
    if (between && d < decades) {
      axis.ticks.push_back(axis.lo + d + std::log10(2.0));
      axis.ticks.push_back(axis.lo + d + std::log10(5.0));
    }
  }
  return axis;
}

}  // namespace mergefort

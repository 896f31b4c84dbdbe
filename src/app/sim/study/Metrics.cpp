/*
 * Lays one observation out in the order of kMetrics; values are matched to metrics by index alone,
 * so both lists must change together.
 */
#include "app/sim/study/Metrics.h"

namespace mergefort::sim {

MetricValues MetricValuesOf(const Observation& o) {
  return {o.gold,
          o.goldPerSecond,
          static_cast<double>(o.playerLevel),
          static_cast<double>(o.highestCannon),
          static_cast<double>(o.stage),
          static_cast<double>(o.diamonds),
          static_cast<double>(o.crystals)};
}

}  // namespace mergefort::sim

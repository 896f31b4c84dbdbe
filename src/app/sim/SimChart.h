// The balance report as a picture: gold per second (log scale), the stage and the player level
// over the game minutes, each line labelled with its last value.
#pragma once

#include "app/image/Png.h"
#include "app/sim/SimReport.h"

namespace mergefort::sim {

inline constexpr int kChartWidth = 720;
inline constexpr int kChartHeight = 360;

[[nodiscard]] Image DrawChart(const SimRun& run);

}  // namespace mergefort::sim

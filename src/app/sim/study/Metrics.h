// The numbers a balance study follows minute by minute, with what their charts call them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "app/sim/study/Observation.h"

namespace mergefort::sim {

struct Metric {
  std::string_view key;    // in the report and the file names: "goldPerSecond"
  std::string_view title;  // the chart's: "Gold per second"
  std::string_view axis;   // the value axis, with its unit
  bool logarithmic;        // grows by orders of magnitude
  bool whole;              // a count or a level
  bool amount;             // shown in the game's units (1.5K)
};

inline constexpr size_t kMetricCount = 7;
inline constexpr std::array<Metric, kMetricCount> kMetrics{{
    {"gold", "Gold", "gold (log scale)", true, false, true},
    {"goldPerSecond", "Gold per second", "gold/s (log scale)", true, false, true},
    {"playerLevel", "Player level", "player level", false, true, false},
    {"highestCannon", "Highest cannon", "cannon level", false, true, false},
    {"stage", "Stage reached", "stage", false, true, false},
    {"diamonds", "Diamonds", "diamonds", false, true, false},
    {"crystals", "Crystals", "crystals", false, true, false},
}};

using MetricValues = std::array<double, kMetricCount>;  // in the order of kMetrics

MetricValues MetricValuesOf(const Observation& o);

}  // namespace mergefort::sim

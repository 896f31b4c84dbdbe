// The pictures of a balance study, drawn from its report: one chart per metric (the median over
// the game minutes with the p10-p90 band around it; a comparison draws both table sets on one
// chart) and a one-page summary with every metric, the milestones and the walls.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/image/Png.h"

namespace mergefort::sim {

inline constexpr int kMetricChartWidth = 960;
inline constexpr int kMetricChartHeight = 540;

struct ChartedReport {
  std::string label;  // its legend's prefix; empty for a lone report
  const nlohmann::json* report;
};

[[nodiscard]] Image MetricChart(const std::vector<ChartedReport>& reports, size_t metric);
[[nodiscard]] Image SummaryPage(const nlohmann::json& report);

}  // namespace mergefort::sim

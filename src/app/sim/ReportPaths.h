// The files written beside a report: its name with ".json" taken off and `suffix` put on, so
// "out/r.json" has its chart at "out/r.png" and its table at "out/r.csv".
#pragma once

#include <string>
#include <string_view>

namespace mergefort::sim {

[[nodiscard]] inline std::string BesideReport(const std::string& reportPath,
                                              std::string_view suffix) {
  constexpr std::string_view kJson = ".json";
  const std::string_view base =
      std::string_view(reportPath).ends_with(kJson)
          ? std::string_view(reportPath).substr(0, reportPath.size() - kJson.size())
          : std::string_view(reportPath);
  return std::string(base) + std::string(suffix);
}

// The chart of one metric beside the report: "out/r.gold.png".
[[nodiscard]] inline std::string MetricChartPath(const std::string& reportPath,
                                                 std::string_view metric) {
  std::string suffix(1, '.');
  suffix.append(metric).append(".png");
  return BesideReport(reportPath, suffix);
}

}  // namespace mergefort::sim

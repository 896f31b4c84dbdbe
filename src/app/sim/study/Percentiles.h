// Nearest-rank percentiles: the p-th percentile of n values is the value of rank ⌈p·n/100⌉ (from
// 1) in ascending order, so each percentile is a value some run had, and a study's report does not
// depend on how its runs were grouped.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace mergefort::sim {

inline constexpr std::array<int, 3> kPercentiles = {10, 50, 90};

// "p10", "p50", "p90": a percentile's key in the report.
std::string PercentileKey(int p);

// The p-th percentile of `sorted` (ascending, not empty).
double NearestRank(const std::vector<double>& sorted, int p);

// {"p10", "p50", "p90"} of the values (not empty); `whole` writes them as integers.
nlohmann::json PercentilesJson(std::vector<double> values, bool whole = false);

// The same for times not every run reaches: the runs that never got there rank after all the
// others, so a percentile that falls among them is null. "reached" is the share that got there.
nlohmann::json ReachedPercentilesJson(const std::vector<std::optional<double>>& times);

}  // namespace mergefort::sim

/*
 * Computes percentiles by picking an element of a sorted list, without interpolation, and writes
 * them as JSON objects keyed by percentile.
 */
#include "app/sim/study/Percentiles.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

namespace mergefort::sim {

namespace {

size_t RankIndex(size_t n, int p) {
  // For p = 50 and n = 5 this is 349 / 100 = 3, so index 2. An n of 0 gives rank 0, which the next
  // line raises to 1 so that the subtraction cannot wrap around.
  const size_t rank = (static_cast<size_t>(p) * n + 99) / 100;  // ⌈p·n/100⌉ in whole numbers
  return std::max<size_t>(rank, 1) - 1;
}

}  // namespace

std::string PercentileKey(int p) {
  std::string key(1, 'p');
  return key.append(std::to_string(p));
}

double NearestRank(const std::vector<double>& sorted, int p) {
  assert(!sorted.empty());
  return sorted[RankIndex(sorted.size(), p)];
}

nlohmann::json PercentilesJson(std::vector<double> values, bool whole) {
  std::sort(values.begin(), values.end());
  nlohmann::json out = nlohmann::json::object();
  for (int p : kPercentiles) {
    const double v = NearestRank(values, p);
    out[PercentileKey(p)] = whole ? nlohmann::json(std::llround(v)) : nlohmann::json(v);
  }
  return out;
}

nlohmann::json ReachedPercentilesJson(const std::vector<std::optional<double>>& times) {
  std::vector<double> reached;
  for (const std::optional<double>& t : times)
    if (t)
      reached.push_back(*t);
  std::sort(reached.begin(), reached.end());
  nlohmann::json out = nlohmann::json::object();
  for (int p : kPercentiles) {
    // The rank counts all runs, not just those that got there. With 6 of 10 reached, p50 is index
    // 4 and has a value, while p90 is index 8 and becomes null.
    const size_t at = RankIndex(times.size(), p);
    out[PercentileKey(p)] =
        at < reached.size() ? nlohmann::json(reached[at]) : nlohmann::json(nullptr);
  }
  out["reached"] =
      times.empty() ? 0.0 : static_cast<double>(reached.size()) / static_cast<double>(times.size());
  return out;
}

}  // namespace mergefort::sim

// What one run of a balance study leaves for the report: its numbers at the end of each game
// minute, the times of its milestones and its longest wall. Workers hand records to the study as
// JSON and shard reports keep them so, so every record takes the same way into a report.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/Result.h"
#include "app/sim/Autoplayer.h"
#include "app/sim/study/Metrics.h"
#include "app/sim/study/Milestones.h"
#include "app/sim/study/Walls.h"

namespace mergefort::sim {

struct RunRecord {
  uint64_t seed = 0;
  std::vector<MetricValues> minutes;  // minute 1 first
  MilestoneTimes milestones;
  Wall wall;  // the longest
  std::vector<SkippedBehaviour> skipped;
};

// Times in a record are kept to a tenth of a second: finer than the player looks.
double TenthOfSecond(double seconds);

nlohmann::json RecordJson(const RunRecord& record);
// The failure names what is missing or of the wrong kind.
Result<RunRecord> RecordFromJson(const nlohmann::json& json);

nlohmann::json SkippedJson(const std::vector<SkippedBehaviour>& skipped);

}  // namespace mergefort::sim

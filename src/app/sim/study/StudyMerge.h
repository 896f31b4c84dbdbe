// Shards: a study cut into N slices of its seeds, each played where a batch runner puts it and
// written as a shard report that keeps every run's record. Merging the N shard reports gives the
// records of the whole study, from which the report is made exactly as one machine makes it.
//
//   {"shard": {"index": K, "count": N}, "study": {...the whole study's identity...},
//    "records": [...the shard's runs, as RunRecord.h writes them...]}
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Result.h"
#include "app/sim/study/RunRecord.h"
#include "app/sim/study/Study.h"
#include "app/sim/study/StudyReport.h"

namespace mergefort::sim {

nlohmann::json ShardReportJson(const StudyIdentity& identity, Shard shard,
                               const std::vector<RunRecord>& records);

struct MergedStudy {
  StudyIdentity identity;
  std::vector<RunRecord> records;  // in seed order
};

// Reads the shard reports and checks that they are the N shards of one study, each once, with
// every seed of it once; the failure names the file or what is missing.
Result<MergedStudy> MergeShardReports(const std::vector<std::string>& paths);

}  // namespace mergefort::sim

// A balance study: many runs of the real game, one per seed, played on worker processes, each run
// its own game session. The runs of a study can also be cut into shards played on other machines
// (`--shard K/N`), whose reports merge into the one a single machine would have written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Result.h"
#include "app/sim/Policy.h"
#include "app/sim/study/RunRecord.h"
#include "app/sim/study/StudyReport.h"

namespace mergefort::sim {

class StudyProgress;

// The K-th of N slices of a study's runs, K from 1.
struct Shard {
  int index = 1;
  int count = 1;
  bool operator==(const Shard&) const = default;
};

struct StudyPlan {
  std::string dataDir;
  Policy policy;
  int runs = 1;
  uint64_t firstSeed = 1;
  double minutes = 10;
  int64_t clockMs = 0;
  int jobs = 1;
  Shard shard;
};

// The runs [first, end) of the shard: consecutive slices, their sizes differing by at most one.
struct RunRange {
  int first = 0, end = 0;
};
RunRange ShardRuns(int runs, Shard shard);

// The identity of the whole study (all shards), with the data folder's fingerprint.
Result<StudyIdentity> IdentityOf(const StudyPlan& plan);

// Plays the runs of the plan's shard and returns their records in seed order. `progress` (or
// none) hears of every game minute and every run.
Result<std::vector<RunRecord>> PlayStudy(const StudyPlan& plan, StudyProgress* progress);

}  // namespace mergefort::sim

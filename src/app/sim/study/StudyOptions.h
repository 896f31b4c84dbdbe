// What a balance study is asked to do, from the words after `sim`:
//
//   sim --runs N [--jobs J] [--minutes M] [--policy active|casual|idle] [--report FILE.json]
//       [--shard K/N] [--compare DIR_A DIR_B]
//   sim merge SHARD.json… --report FILE.json
//
// Any of --runs, --jobs, --policy, --shard and --compare makes `sim` a study; without them it is
// the single run of SimOptions.h.
#pragma once

#include <string>
#include <vector>

#include "app/Result.h"
#include "app/sim/study/Study.h"

namespace mergefort::sim {

struct StudyOptions {
  int runs = 1;
  int jobs = 1;  // the parser's default: this machine's cores
  double minutes = 10;
  std::string policy = "active";
  std::string reportPath;            // empty: the milestones on the terminal only
  Shard shard;                       // which slice of the seeds, with --shard
  bool sharded = false;              // --shard was given: the report is a shard report
  std::vector<std::string> compare;  // the two data folders of an A/B study, or none
};

struct MergeOptions {
  std::vector<std::string> shardPaths;
  std::string reportPath;
};

bool IsStudyArgs(const std::vector<std::string>& args);
bool IsMergeArgs(const std::vector<std::string>& args);  // "merge" first

Result<StudyOptions> ParseStudyArgs(const std::vector<std::string>& args, int cores);
Result<MergeOptions> ParseMergeArgs(const std::vector<std::string>& args);

}  // namespace mergefort::sim

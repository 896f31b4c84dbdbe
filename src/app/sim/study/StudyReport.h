// The report of a balance study: what was played (the identity), and for all its runs together the
// p10/p50/p90 of each metric at the end of every game minute, of every milestone's time and of
// the longest wall, then a line per run. The same records give the same report byte for byte,
// however the runs were spread over workers or machines.
//
//   {"study": {"policy", "runs", "firstSeed", "minutes", "clock", "data", "version"},
//    "skipped": [{"behaviour", "view"}...],
//    "minutes": [{"minute": 1, "gold": {"p10", "p50", "p90"}, "goldPerSecond": ..., ...}, ...],
//    "milestones": {"firstMerge": {"p10", "p50", "p90", "reached"}, ...},   (game seconds)
//    "walls": {"longest": {"p10", "p50", "p90"}, "start": {"p10", "p50", "p90"}},
//    "runs": [{"seed", "milestones": {...}, "wall": {"start", "length"}}, ...]}
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Result.h"
#include "app/sim/study/RunRecord.h"

namespace mergefort::sim {

struct StudyIdentity {
  std::string policy;
  int runs = 0;
  uint64_t firstSeed = 1;  // the runs play the seeds firstSeed … firstSeed + runs − 1
  double minutes = 0;
  int64_t clockMs = 0;  // the fake clock's UTC start
  std::string data;     // the data folder's fingerprint
  std::string version;  // of the program
  bool operator==(const StudyIdentity&) const = default;
};

nlohmann::json StudyIdentityJson(const StudyIdentity& identity);
Result<StudyIdentity> StudyIdentityFromJson(const nlohmann::json& json);

// `records` in seed order, one per seed of the identity.
nlohmann::json StudyReportJson(const StudyIdentity& identity,
                               const std::vector<RunRecord>& records);

// The per-minute table and the milestone table of a report, as CSV with a header row.
std::string MinutesCsv(const nlohmann::json& report);
std::string MilestonesCsv(const nlohmann::json& report);

}  // namespace mergefort::sim

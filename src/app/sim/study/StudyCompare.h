// An A/B study: the same seeds played on two data folders, and for every milestone (and the
// longest wall) how far B moved it from A. The shift is taken run by run, seed against seed, so
// its spread (p10, p50, p90 over the seeds both runs reached) shows what the tables changed rather
// than how much seeds differ.
//
//   {"a": <A's report>, "b": <B's report>,
//    "shift": {"firstMerge": {"p10", "p50", "p90", "pairs"}, ..., "longestWall": {...}}}
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Result.h"
#include "app/sim/study/RunRecord.h"

namespace mergefort::sim {

// `a` and `b` in seed order, the same seeds.
nlohmann::json CompareJson(const nlohmann::json& reportA, const nlohmann::json& reportB,
                           const std::vector<RunRecord>& a, const std::vector<RunRecord>& b);

// The comparison as a table for the terminal, a line per milestone.
std::string CompareTable(const nlohmann::json& compare);

// FILE.json, FILE.csv (the shifts) and one chart per metric with A and B on it.
Result<std::vector<std::string>> WriteCompareFiles(const std::string& reportPath,
                                                   const nlohmann::json& compare);

}  // namespace mergefort::sim

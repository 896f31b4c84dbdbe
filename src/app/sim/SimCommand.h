// `mergefort sim`: plays the real game headless with the autoplayer and reports how it went.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/sim/study/StudyCommand.h"

namespace mergefort::sim {

// Runs the simulation the words ask for: a single run (SimOptions.h), a study (StudyOptions.h)
// or the merge of a study's shards. Progress and results go to the host's `out`, problems to its
// `err`. Returns the exit code.
int RunSim(const std::vector<std::string>& args, const LaunchOptions& launch, int64_t nowMs,
           const SimHost& host);

}  // namespace mergefort::sim

// `mergefort sim`: plays the real game headless with the autoplayer and reports how it went.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace mergefort::sim {

// Runs the simulation the words ask for; progress and the speed go to `out`, problems to `err`.
// Returns the exit code.
int RunSim(const std::vector<std::string>& args, const LaunchOptions& launch, int64_t nowMs,
           std::ostream& out, std::ostream& err);

}  // namespace mergefort::sim

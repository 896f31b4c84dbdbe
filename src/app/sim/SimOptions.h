// What `mergefort sim` is asked to do: how much game time to play and where the report goes.
#pragma once

#include <string>
#include <vector>

#include "app/Result.h"

namespace mergefort::sim {

struct SimOptions {
  double minutes = 10;     // game time to play
  std::string reportPath;  // JSON report; empty: none
  std::string chartPath;   // PNG chart; empty: beside the report, or none without one
  std::string dumpPath;    // the state dump at the end, for a closer look; empty: none
};

// The value of --minutes: game minutes above 0, at most a week.
Result<double> ParseMinutes(const std::string& value);

// The words after `sim`: --minutes N, --report FILE, --chart FILE, --dump FILE.
Result<SimOptions> ParseSimArgs(const std::vector<std::string>& args);

}  // namespace mergefort::sim

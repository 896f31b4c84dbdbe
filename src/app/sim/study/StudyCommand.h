// `mergefort sim` as a balance study (`--runs`, `--policy`, `--shard`, `--compare`, see
// StudyOptions.h) and `mergefort sim merge`: plays the runs, shows the progress and the
// milestones on the terminal and writes the report's files.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace mergefort::sim {

struct SimHost {
  std::ostream& out;
  std::ostream& err;
  bool outIsTerminal = false;  // the progress bar redraws in place; otherwise plain lines
  int cores = 1;               // the default of --jobs
};

// A study starts its clock here unless --clock says otherwise, so that its report repeats.
inline constexpr int64_t kStudyClockMs = 1772884800000;  // 2026-03-07T12:00:00Z

int RunStudyCommand(const std::vector<std::string>& args, const LaunchOptions& launch,
                    const SimHost& host);
int RunMergeCommand(const std::vector<std::string>& args, const SimHost& host);

}  // namespace mergefort::sim

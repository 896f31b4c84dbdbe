// The moments a balance study times in each run, in game seconds from the run's start:
//
//   firstMerge      the first merge: the first cannon above level 1
//   cannon5 … 15    the first cannon of level 5, 7, 10 and 15 ever
//   firstBossWon    the stage reached passes a boss stage for the first time
//   stage50, 100    the stage reached is 50, 100
//   firstEvolution  the run's highest cannon level falls back: an evolution restarted the run
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "app/sim/study/Observation.h"

namespace mergefort::sim {

inline constexpr size_t kMilestoneCount = 9;
inline constexpr std::array<std::string_view, kMilestoneCount> kMilestoneNames = {
    "firstMerge",   "cannon5", "cannon7",  "cannon10",      "cannon15",
    "firstBossWon", "stage50", "stage100", "firstEvolution"};

// One time per milestone, in the order of kMilestoneNames; none where the run never got there.
using MilestoneTimes = std::array<std::optional<double>, kMilestoneCount>;

class MilestoneClock {
 public:
  void See(const Observation& o);  // observations in time order
  const MilestoneTimes& times() const { return times_; }

 private:
  void Reach(size_t milestone, double seconds);

  MilestoneTimes times_;
  std::optional<Observation> last_;
  int lowestBossStage_ = 0;  // the first boss stage seen waiting, 0 before one is
};

}  // namespace mergefort::sim

// Walls: stretches of a run in which the player makes no progress, neither a new stage nor a new
// cannon level (after an evolution the run climbs from level 1 and stage 1 again, and each step
// of that climb counts). A wall still standing when the run ends counts up to the end.
#pragma once

#include "app/sim/study/Observation.h"

namespace mergefort::sim {

struct Wall {
  double start = 0;   // game seconds from the run's start
  double length = 0;  // seconds
};

class WallMeter {
 public:
  void See(const Observation& o);  // observations in time order
  void End(double seconds);        // the run ends
  const Wall& longest() const { return longest_; }

 private:
  void Progress(double seconds);

  double since_ = 0;  // the last progress
  int stage_ = 0;
  int cannon_ = 0;
  Wall longest_;
};

}  // namespace mergefort::sim

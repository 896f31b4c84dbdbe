// What a balance study reads from the game at each look: the numbers of the per-minute report
// and those its milestones and walls are measured by.
#pragma once

#include "app/sim/Snapshot.h"

namespace mergefort::sim {

struct Observation {
  double seconds = 0;  // game seconds since the run began
  double gold = 0;
  double goldPerSecond = 0;  // as the main screen shows it
  int playerLevel = 0;
  int highestCannon = 0;     // the highest cannon level of this run (an evolution starts it anew)
  int allTimeCannon = 0;     // the highest cannon level ever unlocked
  int stage = 0;             // the stage reached
  bool bossWaiting = false;  // the stage reached is a boss stage, not won yet
  int diamonds = 0;
  int crystals = 0;
};

Observation ObservationOf(const Snapshot& seen, double seconds);

}  // namespace mergefort::sim

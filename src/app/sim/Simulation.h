// A headless run of the real game with the autoplayer at the controls, on a fake clock, stepped
// as fast as the machine allows. The autoplayer looks at the game once per game second, as a
// player glancing at the screen would, and acts through the same pointer pipeline as a finger.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/Result.h"
#include "app/sim/SimReport.h"

namespace mergefort::sim {

struct SimSetup {
  std::string dataDir;
  std::string saveDir;  // empty: the save stays in memory and the player's own is not touched
  uint64_t seed = 1;
  int64_t clockMs = 0;  // UTC start of the fake clock
};

// Plays `minutes` of game time, writing a progress line to `progress` at every game minute.
Result<SimRun> Simulate(const SimSetup& setup, double minutes, std::ostream& progress);

}  // namespace mergefort::sim

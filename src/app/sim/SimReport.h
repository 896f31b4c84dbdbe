// The balance report of a simulated run: one sample per game minute, the run's speed, and the
// forms it is shown in (progress lines, JSON).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/Snapshot.h"

namespace mergefort::sim {

struct SimSample {
  int minute = 0;
  double gold = 0;
  double goldPerSecond = 0;
  int playerLevel = 0;
  int highestCannon = 0;  // the highest cannon level ever unlocked
  int stage = 0;
  int64_t kills = 0;  // since the run began
};

struct SimRun {
  uint64_t seed = 0;
  int64_t clockMs = 0;  // the UTC start of the fake clock
  double gameSeconds = 0;
  double wallSeconds = 0;
  std::vector<SimSample> samples;
  nlohmann::json finalState;  // the whole state dump as the run ended, when the setup kept it
  std::string saveProblem;    // why the save could not be written, if a write failed

  double Speed() const;  // game time as a multiple of real time
};

// The sample of the game as the player last saw it.
SimSample SampleOf(const Snapshot& seen, int minute);

std::string ProgressLine(const SimSample& sample);
std::string SpeedLine(const SimRun& run);
nlohmann::json ReportJson(const SimRun& run);

}  // namespace mergefort::sim

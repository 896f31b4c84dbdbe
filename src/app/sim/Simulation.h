// A headless run of the real game with the autoplayer at the controls, on a fake clock, stepped
// as fast as the machine allows. The autoplayer looks at the game as its policy says (Policy.h)
// and acts through the same pointer pipeline as a finger. A policy that closes the game between
// sessions quits it (the save is written, as on a phone) and boots it again on the same save when
// the next session starts, with the clock moved on, so the offline earnings are paid as they
// would be.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Result.h"
#include "app/sim/Autoplayer.h"
#include "app/sim/Policy.h"
#include "app/sim/SimReport.h"
#include "app/sim/Snapshot.h"
#include "engine/AutosaveClock.h"

namespace mergefort {
class GameSession;
}

namespace mergefort::sim {

struct SimSetup {
  std::string dataDir;
  // Empty: the save stays in memory and the player's own is not touched; a policy that closes
  // the game between sessions then keeps it in a temporary folder for the run.
  std::string saveDir;
  uint64_t seed = 1;
  int64_t clockMs = 0;  // UTC start of the fake clock
  // Runs after each session has booted, before the player looks (tests add views here).
  std::function<void(GameSession&)> onBoot;
  // Wall time: the run plays far faster than time passes, and a write every game second would
  // cost more than the game.
  engine::AutosaveClock autosave = engine::AutosaveClock::WallTime;
  // For a host that follows the run (the kill test, the soak): called with the session before
  // it boots, and after each game minute's sample while the game is open.
  std::function<void(GameSession&)> beforeBoot;
  std::function<void(GameSession&, const SimSample&)> afterSample;
  // Whether Simulate keeps the whole state dump as the run ended (SimRun::finalState): building
  // it costs as much as a few game seconds, so only a host that writes it asks for it.
  bool keepFinalState = false;
};

// What a run reports as it goes.
class RunWatcher {
 public:
  virtual ~RunWatcher() = default;
  // Each time the game is looked at while it is open, about once a game second.
  virtual void Observe(const Snapshot& /*seen*/, double /*seconds*/) {}
  // The end of each game minute, from 1; while the game is closed, `seen` is the last look.
  virtual void Minute(const Snapshot& seen, int minute) = 0;
};

struct RunEnd {
  double gameSeconds = 0;
  std::vector<SkippedBehaviour> skipped;  // behaviours of the policy the game has no views for
  nlohmann::json finalState;              // the whole dump as the run ended, if asked for
  std::string saveProblem;                // why a save write failed, if one did
};

// Plays `minutes` of game time, the clock's time, closed sessions included.
Result<RunEnd> PlayRun(const SimSetup& setup, const Policy& policy, double minutes,
                       RunWatcher& watcher, bool keepFinalState = false);

// One run of the active player, writing a progress line to `progress` at every game minute.
Result<SimRun> Simulate(const SimSetup& setup, double minutes, std::ostream& progress);

}  // namespace mergefort::sim

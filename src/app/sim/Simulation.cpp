#include "app/sim/Simulation.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "app/GameSession.h"
#include "app/StateDump.h"
#include "app/sim/Autoplayer.h"

namespace mergefort::sim {

namespace {

constexpr double kSecondsPerLook = 1;  // how often the autoplayer looks at the game
constexpr double kSecondsPerSample = 60;

// The parts of the state the autoplayer and the report read; the logs of sounds and analytics
// grow all run long and would make every look slower than the last.
const DumpOptions kWhatThePlayerSees{
    false, {"board", "goldPerSecond", "guide", "profile", "quickBuy", "stage", "views"}};

double WallSecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

Result<SimRun> Simulate(const SimSetup& setup, double minutes, std::ostream& progress) {
  GameSessionOptions options;
  options.dataDir = setup.dataDir;
  options.saveDir = setup.saveDir;
  options.seed = setup.seed;
  options.fakeClockStartMs = setup.clockMs;
  GameSession session(std::move(options));
  if (Status booted = session.Boot(); !booted.ok())
    return Failure{booted.error()};

  SimRun run{setup.seed, setup.clockMs};
  Autoplayer player;
  const auto wallStart = std::chrono::steady_clock::now();
  // Counted in frames, not summed seconds, so that the last minute is not lost to rounding; the
  // autoplayer's own taps and drags step frames too, and count.
  const int64_t endFrame = std::llround(minutes * 60 / kFrameSeconds);
  const int64_t framesPerLook = std::llround(kSecondsPerLook / kFrameSeconds);
  const int64_t framesPerSample = std::llround(kSecondsPerSample / kFrameSeconds);
  int64_t nextLook = framesPerLook;
  int64_t nextSample = framesPerSample;
  int64_t frame = 0;
  while (frame < endFrame) {
    session.Step(kFrameSeconds);
    if (session.ended())
      break;  // the game quit by itself
    frame = session.engine().time().frameCount;
    const bool sampleDue = frame >= nextSample;
    if (frame < nextLook && !sampleDue)
      continue;
    const nlohmann::json state = DumpState(session, kWhatThePlayerSees);
    if (sampleDue) {
      nextSample += framesPerSample;
      run.samples.push_back(SampleOf(state, static_cast<int>(run.samples.size()) + 1));
      progress << ProgressLine(run.samples.back()) << "\n" << std::flush;
    }
    if (frame >= nextLook && frame < endFrame) {
      nextLook = frame + framesPerLook;
      player.Act(session, state);
      if (session.ended())
        break;  // one of its taps quit the game
    }
  }
  const double now = static_cast<double>(frame) * kFrameSeconds;
  run.gameSeconds = now;
  run.wallSeconds = WallSecondsSince(wallStart);
  if (!session.ended()) {
    run.finalState = DumpState(session);
    session.Quit();
  }
  return run;
}

}  // namespace mergefort::sim

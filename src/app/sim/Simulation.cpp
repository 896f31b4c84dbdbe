#include "app/sim/Simulation.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/GameSession.h"
#include "app/StateDump.h"

namespace mergefort::sim {

namespace {

constexpr double kSecondsPerLook = 1;  // between the looks of one visit
constexpr double kSecondsPerSample = 60;
constexpr int64_t kFramesPerSecond = 30;

double WallSecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each session of a run draws its own random numbers, the first with the run's seed.
uint64_t SessionSeed(uint64_t seed, int session) {
  return seed ^ (static_cast<uint64_t>(session) * 0x9E3779B97F4A7C15ull);
}

// The save of a run whose game is closed between sessions, removed with the run.
class TemporarySave {
 public:
  TemporarySave() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "mergefort-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
      path_ = pattern;
  }
  ~TemporarySave() {
    std::error_code ec;
    if (!path_.empty())
      std::filesystem::remove_all(path_, ec);
  }
  TemporarySave(const TemporarySave&) = delete;
  TemporarySave& operator=(const TemporarySave&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class RunLoop {
 public:
  RunLoop(const SimSetup& setup, const Policy& policy, double minutes, RunWatcher& watcher)
      : setup_(setup),
        policy_(policy),
        watcher_(watcher),
        player_(policy),
        // Counted in frames, not summed seconds, so that the last minute is not lost to rounding;
        // the autoplayer's own taps and drags step frames too, and count.
        endFrame_(std::llround(minutes * 60 / kFrameSeconds)),
        framesPerLook_(std::llround(kSecondsPerLook / kFrameSeconds)),
        framesPerVisit_(std::llround(policy.visitEverySeconds / kFrameSeconds)),
        framesPerSample_(std::llround(kSecondsPerSample / kFrameSeconds)),
        nextSample_(framesPerSample_) {}

  Result<RunEnd> Play(bool keepFinalState) {
    TemporarySave temporary;
    saveDir_ = setup_.saveDir;
    if (saveDir_.empty() && !policy_.keepsGameOpen()) {
      if (temporary.path().empty())
        return Failure{"cannot make a temporary folder for the save of a run"};
      saveDir_ = temporary.path();
    }
    const int64_t every = policy_.keepsGameOpen()
                              ? endFrame_
                              : std::llround(policy_.sessionEverySeconds * kFramesPerSecond);
    const int64_t open = policy_.keepsGameOpen()
                             ? endFrame_
                             : std::llround(policy_.sessionSeconds * kFramesPerSecond);
    for (int64_t start = 0; start < endFrame_ && !quit_; start += std::max<int64_t>(every, 1)) {
      PassClosed(start);
      if (Status played = PlaySession(std::min(start + open, endFrame_), keepFinalState);
          !played.ok())
        return Failure{played.error()};
    }
    if (!quit_)
      PassClosed(endFrame_);
    end_.gameSeconds = static_cast<double>(frame_) * kFrameSeconds;
    end_.skipped = player_.skipped();
    return std::move(end_);
  }

 private:
  Status PlaySession(int64_t until, bool keepFinalState) {
    GameSessionOptions options;
    options.dataDir = setup_.dataDir;
    options.saveDir = saveDir_;
    options.autosave = setup_.autosave;
    options.seed = SessionSeed(setup_.seed, sessions_++);
    options.fakeClockStartMs = setup_.clockMs + frame_ * 1000 / kFramesPerSecond;
    GameSession session(std::move(options));
    if (setup_.beforeBoot)
      setup_.beforeBoot(session);
    if (Status booted = session.Boot(); !booted.ok())
      return Failure{booted.error()};
    if (setup_.onBoot)
      setup_.onBoot(session);
    player_.Begin(session);
    const int64_t start = frame_;
    nextLook_ = start + framesPerLook_;
    visitStart_ = start;
    while (frame_ < until) {
      session.Step(kFrameSeconds);
      if (session.ended())
        break;  // the game quit by itself
      frame_ = start + session.engine().time().frameCount;
      Look(session, until);
      if (session.ended())
        break;  // one of the player's taps quit the game
    }
    if (session.ended()) {
      quit_ = policy_.keepsGameOpen();
      KeepSaveProblem(session);
      return Done{};
    }
    if (keepFinalState && frame_ >= endFrame_)
      end_.finalState = DumpState(session);
    session.Quit();
    KeepSaveProblem(session);
    return Done{};
  }

  // The first failed save write of any session of the run is the one reported.
  void KeepSaveProblem(const GameSession& session) {
    if (end_.saveProblem.empty())
      end_.saveProblem = session.saveWrites().Problem();
  }

  // Reads the game when the player looks, a minute ends or a second has gone unobserved.
  void Look(GameSession& session, int64_t until) {
    const bool sampleDue = frame_ >= nextSample_;
    const bool lookDue = frame_ >= nextLook_ && frame_ < until;
    if (!sampleDue && !lookDue && frame_ < nextObserve_)
      return;
    See(session, seen_);
    nextObserve_ = frame_ + kFramesPerSecond;
    const double seconds = static_cast<double>(frame_) / kFramesPerSecond;
    watcher_.Observe(seen_, seconds);
    if (sampleDue) {
      nextSample_ += framesPerSample_;
      watcher_.Minute(seen_, ++minutes_);
      if (setup_.afterSample)
        setup_.afterSample(session, SampleOf(seen_, minutes_));
    }
    if (lookDue) {
      const int64_t at = frame_;
      const bool acted = player_.Act(session, seen_, seconds);
      // A visit goes on, a look a second, while each look finds something to do.
      if (acted && ++looksInVisit_ < policy_.looksPerVisit) {
        nextLook_ = at + framesPerLook_;
      } else {
        looksInVisit_ = 0;
        visitStart_ = std::max(visitStart_ + framesPerVisit_, at + framesPerLook_);
        nextLook_ = visitStart_;
      }
    }
  }

  // The minutes that end while the game is closed, up to `until`, show the last state seen.
  void PassClosed(int64_t until) {
    while (nextSample_ <= until && nextSample_ <= endFrame_) {
      nextSample_ += framesPerSample_;
      watcher_.Minute(seen_, ++minutes_);
    }
    frame_ = std::max(frame_, until);
  }

  const SimSetup& setup_;
  const Policy& policy_;
  RunWatcher& watcher_;
  Autoplayer player_;
  const int64_t endFrame_, framesPerLook_, framesPerVisit_, framesPerSample_;
  int64_t frame_ = 0;  // of the run, closed time included
  int64_t nextSample_;
  int64_t nextLook_ = 0, nextObserve_ = 0, visitStart_ = 0;
  int looksInVisit_ = 0;
  int minutes_ = 0;
  int sessions_ = 0;
  bool quit_ = false;  // the game quit itself and will not be opened again
  std::string saveDir_;
  Snapshot seen_;  // the last look
  RunEnd end_;
};

// The single run's report: a sample and a progress line at each minute.
class SampleWatcher : public RunWatcher {
 public:
  SampleWatcher(SimRun& run, std::ostream& progress) : run_(run), progress_(progress) {}
  void Minute(const Snapshot& seen, int minute) override {
    run_.samples.push_back(SampleOf(seen, minute));
    progress_ << ProgressLine(run_.samples.back()) << "\n" << std::flush;
  }

 private:
  SimRun& run_;
  std::ostream& progress_;
};

}  // namespace

Result<RunEnd> PlayRun(const SimSetup& setup, const Policy& policy, double minutes,
                       RunWatcher& watcher, bool keepFinalState) {
  RunLoop loop(setup, policy, minutes, watcher);
  return loop.Play(keepFinalState);
}

Result<SimRun> Simulate(const SimSetup& setup, double minutes, std::ostream& progress) {
  SimRun run{setup.seed, setup.clockMs};
  // A sample a minute, room kept from the start: the run's own report does not grow the heap of
  // the game it plays (which the soak measures) as it goes.
  if (std::isfinite(minutes) && minutes > 0)
    run.samples.reserve(static_cast<size_t>(std::ceil(minutes)));
  SampleWatcher watcher(run, progress);
  const auto wallStart = std::chrono::steady_clock::now();
  Result<RunEnd> end = PlayRun(setup, ActivePolicy(), minutes, watcher, setup.keepFinalState);
  if (!end.ok())
    return Failure{end.error()};
  run.gameSeconds = end.value().gameSeconds;
  run.wallSeconds = WallSecondsSince(wallStart);
  run.finalState = std::move(end.value().finalState);
  run.saveProblem = std::move(end.value().saveProblem);
  return run;
}

}  // namespace mergefort::sim

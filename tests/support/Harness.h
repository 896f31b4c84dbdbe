// The test harness: the real game, headless, on a fake clock at a fixed UTC time, a fixed seed, a
// fresh temporary save folder (removed afterwards) and the fixture tables (support/FixtureTables.h;
// kShippedData for the tests of the shipped data, or another fixture folder).
// Tests step frames, drive the pointer, read the state dump and reach into the engine.
//
// The harness guards the log of each of its sessions (support/LogGuard.h): an error line fails the
// test unless the test declared it:
//   { mergefort::testing::ExpectErrors expected(h, "could not be read"); ...code that logs... }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSession.h"
#include "app/PointerActions.h"
#include "app/SaveFile.h"
#include "app/StateDump.h"
#include "engine/Clock.h"
#include "player/PlayerPrefsTool.h"
#include "support/FixtureTables.h"
#include "support/LogGuard.h"
#include "support/TempDir.h"

namespace mergefort::testing {

inline constexpr const char* kDefaultClock = "2026-03-07T12:00:00Z";
inline constexpr uint64_t kDefaultSeed = 20260307;

// The stored marks of a player past the first minute: guide steps 1 to 3 played, plus `more`.
inline PrefEntries GuidePlayed(PrefEntries more = {}) {
  for (int id = 1; id <= 3; ++id)
    more.emplace_back(PlayerPrefsTool::UserGuideKey(id), engine::PrefValue{1});
  return more;
}

struct HarnessOptions {
  std::string dataDir = FixtureGameData();  // or kShippedData, or another fixture folder
  std::string clock = kDefaultClock;        // ISO-8601 or Unix seconds
  uint64_t seed = kDefaultSeed;
  std::string scene = kGameScene;  // empty: no scene, for tests of the program layer
  PrefEntries prefs;               // stored in the save before the game boots
};

// The guard is the first base, so it is checked after the last session has gone.
class Harness : public LogGuard {
 public:
  explicit Harness(HarnessOptions options = {}) : options_(std::move(options)) {
    if (!saveDir_.ok())
      ADD_FAILURE() << "cannot create a temporary save folder";
    std::optional<int64_t> clockMs = engine::ParseUtcToMs(options_.clock);
    if (!clockMs)
      ADD_FAILURE() << "HarnessOptions::clock: \"" << options_.clock << "\" is not a UTC time";
    if (!options_.prefs.empty()) {
      if (Status s = StorePrefs(saveDir_.str(), options_.prefs); !s.ok())
        ADD_FAILURE() << "storing the harness prefs: " << s.error();
    }
    StartSession(clockMs.value_or(0));
  }

  ~Harness() { session_.reset(); }

  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  GameSession& session() { return *session_; }
  engine::Engine& engine() { return session_->engine(); }
  const std::filesystem::path& saveDir() const { return saveDir_.path(); }

  void Step(int frames = 1) {
    if (Running("Step"))
      session_->StepFrames(frames);
  }
  void Wait(double seconds) {
    if (Running("Wait"))
      session_->StepSeconds(seconds);
  }
  void Tap(std::string_view path) {
    if (!Running("Tap"))
      return;
    if (Status s = mergefort::Tap(*session_, path); !s.ok())
      ADD_FAILURE() << "Tap: " << s.error();
  }
  void Click(float x, float y) {
    if (Running("Click"))
      mergefort::Click(*session_, {x, y});
  }
  void Press(float x, float y) {
    if (Running("Press"))
      mergefort::Press(*session_, {x, y});
  }
  void Move(float x, float y) {
    if (Running("Move"))
      mergefort::Move(*session_, {x, y});
  }
  void Release(float x, float y) {
    if (Running("Release"))
      mergefort::Release(*session_, {x, y});
  }
  // FROM/TO as in scripts: "cell:N", an object path, or "X,Y".
  void Drag(std::string_view from, std::string_view to) {
    if (!Running("Drag"))
      return;
    Result<PointerTarget> a = ParsePointerTarget(from);
    Result<PointerTarget> b = ParsePointerTarget(to);
    if (!a.ok() || !b.ok()) {
      ADD_FAILURE() << "Drag: " << (a.ok() ? b.error() : a.error());
      return;
    }
    if (Status s = mergefort::Drag(*session_, a.value(), b.value()); !s.ok())
      ADD_FAILURE() << "Drag: " << s.error();
  }
  void Key(engine::Key key = engine::Key::Escape) {
    if (Running("Key"))
      PressKey(*session_, key);
  }

  void Pause() { session_->Pause(); }
  void Resume() { session_->Resume(); }
  // Moves the clock while the game is paused, as time passing with the app in the background.
  void Away(double seconds) {
    if (!session_->paused()) {
      ADD_FAILURE() << "Away: pause the game first";
      return;
    }
    session_->engine().clock().Advance(seconds);
  }
  // Quits, lets `awaySeconds` pass with the app closed, and starts a new session on the save.
  void Restart(double awaySeconds = 0) {
    session_->Quit();
    const int64_t clockMs = *session_->endedAtUtcMs() + static_cast<int64_t>(awaySeconds * 1000);
    session_.reset();
    StartSession(clockMs);
  }

  // Ends the session as a killed process does, without the pause or quit hooks (what the game has
  // stored so far stays, as after its last autosave), lets `awaySeconds` pass and starts a new
  // session on the save.
  void Kill(double awaySeconds = 0) {
    const int64_t clockMs = session_->engine().clock().NowMs();
    session_.reset();
    StartSession(clockMs + static_cast<int64_t>(awaySeconds * 1000));
  }

  nlohmann::json Dump(bool ui = false) {
    if (session_->ended()) {
      ADD_FAILURE() << "Dump: the game has quit";
      return nullptr;
    }
    return DumpState(*session_, {.ui = ui});
  }

 private:
  void StartSession(int64_t clockMs) {
    GameSessionOptions options;
    options.dataDir = options_.dataDir;
    options.saveDir = saveDir_.str();
    options.seed = options_.seed;
    options.fakeClockStartMs = clockMs;
    options.scene = options_.scene;
    options.logSink = LogSink();
    session_ = std::make_unique<GameSession>(std::move(options));
    if (Status s = session_->Boot(); !s.ok())
      ADD_FAILURE() << "boot: " << s.error();
  }

  // Whether the game can take frames and input; a test that drives a paused or closed game
  // fails rather than stepping it.
  bool Running(const char* action) {
    if (session_->ended())
      ADD_FAILURE() << action << ": the game has quit";
    else if (session_->paused())
      ADD_FAILURE() << action << ": the game is paused; Resume it first";
    return !session_->ended() && !session_->paused();
  }

  HarnessOptions options_;
  TempDir saveDir_;  // removed after the session, which may write to it until its end
  std::unique_ptr<GameSession> session_;
};

}  // namespace mergefort::testing

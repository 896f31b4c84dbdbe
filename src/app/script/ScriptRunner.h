// Runs a parsed script against game sessions: starts, steps and drives the game, sets up the
// simulated world between sessions, writes dumps and checks expectations. The runner holds what
// outlives a session (the clock between sessions, the seed, the device's network and ad state).
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "app/script/Script.h"

namespace mergefort::script {

struct RunnerOptions {
  std::string dataDir;  // the resource folder of every session
  std::string saveDir;  // the save every session of the run uses
  // Game time, as in play; wall time for a run from the command line, which steps as fast as the
  // machine goes (engine/AutosaveClock.h). A quit and the end of the run write the save either way.
  engine::AutosaveClock autosave = engine::AutosaveClock::GameTime;
  uint64_t seed = 1;    // until a `seed` line
  int64_t clockMs = 0;  // UTC ms of the fake clock at the first start, until a `clock` line
  std::string scene = kLoadingScene;
  std::ostream* out = nullptr;  // where `dump` without FILE writes; none: standard output
  engine::Log::Sink logSink;    // every engine log line of every session
};

// The options of a headless run from the command line's: seed 1 and the clock at `nowMs`
// unless given.
RunnerOptions HeadlessRunnerOptions(const LaunchOptions& launch, int64_t nowMs);

struct RunOutcome {
  int exitCode = 0;     // 0: every line ran; 1: a line failed or an expectation did not hold
  std::string message;  // "LINE: what went wrong", empty when all went well
};

class ScriptRunner {
 public:
  explicit ScriptRunner(RunnerOptions options);
  ~ScriptRunner();  // a game still running is dropped without its quit hook; see Finish
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  RunOutcome Run(const Script& script);  // stops at the first failing line
  void Finish();                         // closes a running game, as the player closing the app
  GameSession* session();                // the running (or paused) game, or none
  // The save writes that failed in the sessions that have ended so far.
  const GameSession::SaveWrites& saveWrites() const { return saveWrites_; }

 private:
  struct Executor;
  Status Execute(const Command& command);
  Status EnsureRunning();
  Status RequireUnpaused(const char* command);
  Status StartSession(bool onLoading = false);
  void EndSession();
  void ReapEndedSession();
  bool running() const { return session_ != nullptr; }

  RunnerOptions options_;
  uint64_t seed_;
  int64_t clockMs_;
  bool network_ = true;
  bool platformScreens_ = false;
  PlatformState platform_;
  std::unique_ptr<GameSession> session_;
  GameSession::SaveWrites saveWrites_;
};

}  // namespace mergefort::script

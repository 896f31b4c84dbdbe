/*
 * Runs script statements one after another against at most one live GameSession. Run passes each
 * statement to Execute, which first clears away a session that ended by itself and then visits the
 * Executor overload for the command. The runner's own fields carry the seed, clock, network and
 * platform settings from one session to the next: StartSession hands them to a new session, and
 * EndSession or ReapEndedSession takes the clock and the save-write tally back. The first failed
 * Status stops the run and gets its line number in front.
 */
#include "app/script/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>

#include "app/PointerActions.h"
#include "app/SaveFile.h"
#include "app/StateDump.h"
#include "engine/Prefs.h"
#include "platform/RatingPrompt.h"

namespace mergefort::script {

namespace {

// A file is replaced, not appended to, and binary mode keeps the line ends the same on every
// platform.
Status WriteDump(const nlohmann::json& document, const std::optional<std::string>& file,
                 std::ostream& out) {
  const std::string text = document.dump(2) + "\n";
  if (!file) {
    out << text << std::flush;
    return Done{};
  }
  std::ofstream stream(*file, std::ios::binary | std::ios::trunc);
  if (stream)
    stream << text;
  // The flush is part of the test because a full disk may show only when the buffered text is
  // written out.
  if (!stream || !stream.flush())
    return Failure{"cannot write " + *file + ": " + std::strerror(errno)};
  return Done{};
}

}  // namespace

// One method per command; the variant visit picks it.
struct ScriptRunner::Executor {
  ScriptRunner& r;

  // Guards commands whose value is read at the next start. A paused game counts as running too.
  // `what` completes the message: "seed: the game is running; set the seed before start or after
  // quit".
  Status NotWhileRunning(const char* command, const char* what) const {
    if (!r.running())
      return Done{};
    return Failure{std::string(command) + ": the game is running; " + what +
                   " before start or after quit"};
  }
  // The shared path of commands that play the game: boot it if needed, refuse if it is paused,
  // then act. The order matters, since RequireUnpaused dereferences session_.
  Status Driving(const char* command, auto&& act) const {
    if (Status s = r.EnsureRunning(); !s.ok())
      return s;
    if (Status s = r.RequireUnpaused(command); !s.ok())
      return s;
    return act(*r.session_);
  }

  Status operator()(const Seed& c) const {
    Status s = NotWhileRunning("seed", "set the seed");
    if (s.ok())
      r.seed_ = c.seed;
    return s;
  }
  Status operator()(const SetClock& c) const {
    Status s = NotWhileRunning("clock", "set the clock");
    if (s.ok())
      r.clockMs_ = c.utcMs;
    return s;
  }
  Status operator()(const Start& c) const {
    if (r.running())
      return Failure{"start: the game is already running"};
    return r.StartSession(c.onLoading);
  }
  Status operator()(const Wait& c) const {
    return Driving("wait", [&](GameSession& g) -> Status {
      g.StepSeconds(c.seconds);
      return Done{};
    });
  }
  Status operator()(const Frames& c) const {
    return Driving("frames", [&](GameSession& g) -> Status {
      g.StepFrames(c.count);
      return Done{};
    });
  }
  Status operator()(const script::Tap& c) const {
    return Driving("tap", [&](GameSession& g) -> Status {
      // Qualified because Tap alone would name the script command in this namespace.
      Status s = mergefort::Tap(g, c.path);
      return s.ok() ? s : Failure{"tap: " + s.error()};
    });
  }
  Status operator()(const Pointer& c) const {
    // Indexed by Pointer::Kind, so the names must keep the enum's order.
    static constexpr const char* kNames[] = {"click", "press", "move", "release"};
    return Driving(kNames[static_cast<int>(c.kind)], [&](GameSession& g) -> Status {
      switch (c.kind) {
        case Pointer::Kind::Click:
          Click(g, c.point);
          break;
        case Pointer::Kind::Press:
          Press(g, c.point);
          break;
        case Pointer::Kind::Move:
          Move(g, c.point);
          break;
        case Pointer::Kind::Release:
          Release(g, c.point);
          break;
      }
      return Done{};
    });
  }
  Status operator()(const script::Drag& c) const {
    return Driving("drag", [&](GameSession& g) -> Status {
      Status s = mergefort::Drag(g, c.from, c.to);
      return s.ok() ? s : Failure{"drag: " + s.error()};
    });
  }
  Status operator()(const KeyDown& c) const {
    return Driving("key", [&](GameSession& g) -> Status {
      PressKey(g, c.key);
      return Done{};
    });
  }
  // Does not go through Driving, whose message would tell the user to resume first. As a script's
  // first command it boots the game and then pauses it.
  Status operator()(const script::Pause&) const {
    if (Status s = r.EnsureRunning(); !s.ok())
      return s;
    if (r.session_->paused())
      return Failure{"pause: the game is already paused"};
    r.session_->Pause();
    return Done{};
  }
  Status operator()(const script::Resume&) const {
    if (Status s = r.EnsureRunning(); !s.ok())
      return s;
    if (!r.session_->paused())
      return Failure{"resume: the game is not paused"};
    r.session_->Resume();
    return Done{};
  }
  // On a closed game this boots a session and then quits it, so the start and quit code both run.
  Status operator()(const script::Quit&) const {
    if (Status s = r.EnsureRunning(); !s.ok())
      return s;
    r.EndSession();
    return Done{};
  }
  // Without a session EndSession does nothing, so this is then a plain start. Otherwise it must
  // run first: it stores the clock and lets go of the save that StartSession picks up.
  Status operator()(const Restart&) const {
    r.EndSession();
    return r.StartSession();
  }
  // Moves whichever clock counts at the moment. While closed that is clockMs_, where 1.5 s adds
  // 1500 ms; while paused it is the session's own clock, because clockMs_ is overwritten when the
  // session ends.
  Status operator()(const Away& c) const {
    if (!r.running()) {
      r.clockMs_ = engine::ClampUtcMs(r.clockMs_ + std::llround(c.seconds * 1000));
      return Done{};
    }
    if (!r.session_->paused())
      return Failure{"away: the game is running; pause or quit it first"};
    r.session_->engine().clock().Advance(c.seconds);
    return Done{};
  }
  // platform_ belongs to the runner and goes to sessions by address, so the setting outlasts the
  // current game.
  Status operator()(const Ads& c) const {
    r.platform_.adsAvailable = c.available;
    return Done{};
  }
  Status operator()(const Video& c) const {
    r.platform_.videoOutcome = c.outcome;
    return Done{};
  }
  Status operator()(const Messaging& c) const {
    r.platform_.messagingAvailable = c.available;
    return Done{};
  }
  // Kept for later sessions and also set on the live engine, which otherwise would not hear of it
  // until the next start.
  Status operator()(const Network& c) const {
    r.network_ = c.reachable;
    if (r.running())
      r.session_->engine().internetReachable = c.reachable;
    return Done{};
  }
  Status operator()(const Rate& c) const {
    return Driving("rate", [&](GameSession&) -> Status {
      if (!RatingPrompt::Rate(c.stars))
        return Failure{"rate: no rating prompt is showing"};
      return Done{};
    });
  }
  // Writes straight into the save folder, without a session, so the value is there when the next
  // one opens the same folder.
  Status operator()(const SetPref& c) const {
    if (Status s = NotWhileRunning("pref", "store preferences"); !s.ok())
      return s;
    Status s = StorePrefs(r.options_.saveDir, {{c.key, c.value}});
    return s.ok() ? s : Failure{"pref: " + s.error()};
  }
  Status operator()(const RequireEmptySave&) const {
    if (Status s = NotWhileRunning("require-empty-save", "ask for an empty save"); !s.ok())
      return s;
    // A local log, so whatever reading the save reports does not reach the run's logSink.
    engine::Log log;
    const engine::Prefs prefs(r.options_.saveDir, log);
    // Having no entries is not enough: the loader must also report that it found nothing.
    if (prefs.loaded() == engine::PrefsFile::Loaded::Nothing && prefs.entries().empty())
      return Done{};
    return Failure{"require-empty-save: the save in " + r.options_.saveDir +
                   " is not empty; run a recorded session with --save-dir on an empty folder"};
  }
  Status operator()(const script::PlatformScreens& c) const {
    r.platformScreens_ = c.shown;
    if (r.running())
      r.session_->ShowPlatformScreens(c.shown);
    return Done{};
  }
  // Needs a running game but not an unpaused one, so a paused state can be dumped; the same goes
  // for expect.
  Status operator()(const script::Dump& c) const {
    if (Status s = r.EnsureRunning(); !s.ok())
      return s;
    std::ostream& out = r.options_.out != nullptr ? *r.options_.out : std::cout;
    Status s = WriteDump(DumpState(*r.session_, {.ui = c.ui}), c.file, out);
    return s.ok() ? s : Failure{"dump: " + s.error()};
  }
  Status operator()(const ExpectState& c) const {
    if (Status s = r.EnsureRunning(); !s.ok())
      return s;
    // The UI is included here whatever a dump asks for, so pointers into it resolve.
    const nlohmann::json state = DumpState(*r.session_, {.ui = true});
    const std::string expected = "expected " + c.value.dump();
    // A missing value fails under every operator, != included. The test also keeps at() below from
    // throwing.
    if (!state.contains(c.pointer))
      return Failure{"expect " + c.text + ": nothing at " + c.pointer.to_string() + ", " +
                     expected};
    const nlohmann::json& actual = state.at(c.pointer);
    if (ExpectHolds(actual, c.op, c.value))
      return Done{};
    return Failure{"expect " + c.text + ": actual " + actual.dump() + ", " + expected};
  }
};

namespace {
constexpr double kMaxLoadingSeconds = 10;  // far above any real load
}  // namespace

// The scene, output and log sink keep their defaults, so a headless run starts on the loading
// scene and dumps to standard output.
RunnerOptions HeadlessRunnerOptions(const LaunchOptions& launch, int64_t nowMs) {
  RunnerOptions options;
  options.dataDir = launch.dataDir;
  options.saveDir = launch.saveDir;
  options.autosave = engine::AutosaveClock::WallTime;
  options.seed = launch.seed.value_or(1);
  options.clockMs = launch.clockMs.value_or(nowMs);
  return options;
}

// seed_ and clockMs_ read options_, not the moved-from parameter. This relies on options_ being
// declared before them.
ScriptRunner::ScriptRunner(RunnerOptions options)
    : options_(std::move(options)), seed_(options_.seed), clockMs_(options_.clockMs) {}

ScriptRunner::~ScriptRunner() = default;

// The session stays open after the last line, so another Run carries on with it until Finish. A
// failure reads like "12: rate: no rating prompt is showing".
RunOutcome ScriptRunner::Run(const Script& script) {
  for (const Statement& statement : script.statements) {
    Status s = Execute(statement.command);
    if (!s.ok())
      return {1, std::to_string(statement.line) + ": " + s.error()};
  }
  return {};
}

// Reaping first keeps EndSession from calling Quit on a game that has already ended.
void ScriptRunner::Finish() {
  ReapEndedSession();
  EndSession();
}

// May destroy an ended session, as may Run and Finish, so a pointer obtained earlier must not be
// kept across these calls.
GameSession* ScriptRunner::session() {
  ReapEndedSession();
  return session_.get();
}

Status ScriptRunner::Execute(const Command& command) {
  ReapEndedSession();
  return std::visit(Executor{*this}, command);
}

Status ScriptRunner::EnsureRunning() {
  return running() ? Status{Done{}} : StartSession();
}

// Needs a session; callers run EnsureRunning first.
Status ScriptRunner::RequireUnpaused(const char* command) {
  if (!session_->paused())
    return Done{};
  return Failure{std::string(command) + ": the game is paused; resume it first"};
}

// Replaces session_ without ending it, so callers make sure there is none. Without onLoading, a
// start on the loading scene steps on until the game scene takes over.
Status ScriptRunner::StartSession(bool onLoading) {
  GameSessionOptions options;
  options.dataDir = options_.dataDir;
  options.saveDir = options_.saveDir;
  options.autosave = options_.autosave;
  options.seed = seed_;
  options.fakeClockStartMs = clockMs_;
  options.scene = options_.scene;
  // The session is declared after platform_ and so destroyed before it, which keeps this pointer
  // valid.
  options.platform = &platform_;
  options.platformScreens = platformScreens_;
  options.logSink = options_.logSink;
  session_ = std::make_unique<GameSession>(std::move(options));
  // Set before Boot, so that code run while booting already sees the scripted network state.
  session_->engine().internetReachable = network_;
  if (Status s = session_->Boot(); !s.ok()) {
    // Dropping the session makes running() false again; clockMs_ stays at the value this start
    // used.
    session_.reset();
    return Failure{"start: " + s.error()};
  }
  // A script plays the game: the start is over once the loading scene has handed over to it.
  if (options_.scene != kLoadingScene || onLoading)
    return Done{};
  if (Status s = session_->StepUntilSceneChanges(kMaxLoadingSeconds); !s.ok()) {
    session_.reset();
    return Failure{"start: " + s.error()};
  }
  return Done{};
}

// Quit comes first, because the end time read next exists only for an ended game and the tally
// should include the writes made on quitting. Both are read before the reset destroys them.
void ScriptRunner::EndSession() {
  if (!session_)
    return;
  session_->Quit();
  clockMs_ = *session_->endedAtUtcMs();
  saveWrites_.Add(session_->saveWrites());
  session_.reset();
}

// The game may quit itself (its quit dialog); the clock then goes on from where it stopped.
void ScriptRunner::ReapEndedSession() {
  // The same bookkeeping as EndSession without the Quit, since the game has already gone through
  // its own.
  if (session_ && session_->ended()) {
    clockMs_ = *session_->endedAtUtcMs();
    saveWrites_.Add(session_->saveWrites());
    session_.reset();
  }
}

}  // namespace mergefort::script

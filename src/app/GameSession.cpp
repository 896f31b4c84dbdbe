/*
 * Runs one game from construction to shutdown around a single engine. The constructor installs the
 * platform state, builds the engine and hooks its log and save writes; Boot then registers
 * components and loads the scene, and the stepping methods all funnel into Step. Any step can end
 * the session, because the game may ask to quit, so loops check ended() before each frame. Whether
 * engine_ is null is the one record of having ended, and End is where it becomes null.
 */
#include "app/GameSession.h"

#include <cassert>
#include <cmath>

#include "app/RatingDialog.h"
#include "app/RegisterGameComponents.h"
#include "app/Version.h"
#include "app/VideoOverlay.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"

namespace mergefort {

namespace {

engine::EngineConfig MakeEngineConfig(const GameSessionOptions& options) {
  engine::EngineConfig config;
  config.dataDir = options.dataDir;
  config.saveDir = options.saveDir;
  config.autosave = options.autosave;
  config.seed = options.seed;
  config.version = Version();
  if (options.fakeClockStartMs)
    config.clock = std::make_unique<engine::FakeClock>(*options.fakeClockStartMs);
  if (options.audio)
    config.audio = options.audio();
  config.openUrl = options.openUrl;
  return config;
}

}  // namespace

GameSession::GameSession(GameSessionOptions options)
    : options_(std::move(options)),
      platform_(options_.platform != nullptr ? options_.platform : &ownPlatform_) {
  // Installed before the engine is built, so that code run while building it already finds this
  // session's platform state; the earlier one is kept for End to put back.
  previousPlatform_ = PlatformState::Install(platform_);
  engine_ = std::make_unique<engine::Engine>(MakeEngineConfig(options_));
  engine::Log& log = engine_->log();
  // The engine may have logged while it was built (a damaged save); the host sees that too.
  for (const engine::LogLine& line : log.lines()) {
    if (line.level == engine::LogLevel::Warning)
      ++warnings_;
    if (options_.logSink)
      options_.logSink(line);
  }
  // Added only after the loop above has gone through the lines already logged, which this sink was
  // not there to count.
  log.AddSink([this](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Warning)
      ++warnings_;
  });
  if (options_.logSink)
    log.AddSink(options_.logSink);
  engine::Prefs& prefs = engine_->prefs();
  // The counts live in the session, not the engine, so a write that fails while quitting is still
  // on record once the engine is gone.
  prefs.onWriteEnd = [this, &prefs](bool ok) {
    if (ok)
      return;
    ++saveWrites_.failed;
    saveWrites_.lastError = prefs.lastWriteError();
  };
}

void GameSession::SaveWrites::Add(const SaveWrites& more) {
  failed += more.failed;
  // A session without failures leaves the earlier reason standing, so the text still matches a
  // count above zero.
  if (more.failed > 0)
    lastError = more.lastError;
}

std::string GameSession::SaveWrites::Problem() const {
  if (failed == 0)
    return {};
  return "the save could not be written (" + std::to_string(failed) +
         (failed == 1 ? " write" : " writes") + " failed; the last: " + lastError + ")";
}

GameSession::~GameSession() {
  End();
}

Status GameSession::Boot() {
  assert(!booted_ && !ended());
  booted_ = true;
  const engine::Prefs& prefs = engine_->prefs();
  // Checked before any component or scene exists, so no game code runs on top of a refused save.
  if (prefs.loaded() == engine::PrefsFile::Loaded::Refused)
    return Failure{"the save in " + options_.saveDir + " cannot be used: " + prefs.refusal() +
                   "; nothing was changed"};
  RegisterGameComponents(engine_->resources().components());
  if (options_.scene.empty())
    return Done{};
  if (engine_->scenes().LoadScene(options_.scene) != nullptr)
    return Done{};
  // The resource loader has logged why; this names what it means for the session.
  return Failure{"the scene \"" + options_.scene + "\" could not be loaded from " +
                 engine_->resources().dataDir()};
}

engine::GameObject* GameSession::scene() const {
  return engine_ != nullptr ? engine_->scenes().activeScene() : nullptr;
}

engine::Engine& GameSession::engine() {
  assert(!ended() && "the session has ended");
  return *engine_;
}

Status GameSession::StepUntilSceneChanges(double maxSeconds) {
  const engine::GameObject* booted = scene();
  // Rounded up, so a part of a frame still gets a whole one: 0.5 s allows 15 frames, 0.51 s allows
  // 16.
  const int maxFrames = static_cast<int>(std::ceil(maxSeconds / kFrameSeconds));
  for (int i = 0; i < maxFrames && !ended() && scene() == booted; ++i)
    Step(kFrameSeconds);
  // A game that quit during the wait also gives Done, so success does not promise a running
  // engine.
  if (ended() || scene() != booted)
    return Done{};
  return Failure{"the scene \"" + options_.scene + "\" did not hand over to the next one within " +
                 std::to_string(static_cast<int>(maxSeconds)) + " s (the log says why)"};
}

void GameSession::Step(float dt) {
  assert(!ended() && !paused_ && "a paused or ended game does not run frames");
  engine_->Step(dt);
  if (options_.platformScreens) {
    SyncRatingDialog(*engine_);
    SyncVideoOverlay(*engine_);
  }
  if (onFrame)
    onFrame();
  // Comes last because Quit destroys the engine; nothing after it may use engine_.
  if (engine_->quitRequested)
    Quit();
}

void GameSession::ShowPlatformScreens(bool shown) {
  options_.platformScreens = shown;
}

void GameSession::StepFrames(int frames) {
  for (int i = 0; i < frames && !ended(); ++i)
    Step(kFrameSeconds);
}

void GameSession::StepSeconds(double seconds) {
  // Count whole frames in exact thirtieths rather than summing float steps, so that 0.5 s is
  // exactly 15 frames and 0.7 s exactly 21.
  constexpr double kFramesPerSecond = 30;
  constexpr double kSlack = 1e-6;  // of a frame: rounding noise of the decimal seconds
  // For 0.75 s this is floor(22.5) = 22 frames, leaving about 0.0167 s for one shorter step.
  const double frames = std::floor(seconds * kFramesPerSecond + kSlack);
  StepFrames(static_cast<int>(frames));
  const double rest = seconds - frames / kFramesPerSecond;
  if (rest * kFramesPerSecond > kSlack && !ended())
    Step(static_cast<float>(rest));
}

void GameSession::Pause() {
  assert(!ended() && !paused_);
  paused_ = true;
  engine_->SendApplicationPause(true);
}

void GameSession::Resume() {
  assert(!ended() && paused_);
  paused_ = false;
  engine_->SendApplicationPause(false);
}

void GameSession::Quit() {
  if (ended())
    return;
  // The quit hooks need a live engine, so they run before End destroys it.
  engine_->SendApplicationQuit();
  End();
}

void GameSession::End() {
  if (ended())
    return;
  // The clock belongs to the engine and must be read before the reset. The previous platform state
  // returns only afterwards, so the engine's teardown still runs with this session's.
  endedAtUtcMs_ = engine_->clock().NowMs();
  engine_.reset();
  PlatformState::Install(previousPlatform_);
}

}  // namespace mergefort

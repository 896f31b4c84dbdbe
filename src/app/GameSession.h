// One run of the game, from boot to quit: owns the engine (scene, clock, random, save) built from
// the host's options, boots the game scene and steps it. When the session ends the engine goes,
// and with it every process-wide instance, so sessions can follow one another in one process.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Result.h"
#include "engine/Engine.h"
#include "platform/PlatformState.h"

namespace mergefort {

inline constexpr const char* kGameScene = "Scenes/Game";
// The scene a player meets first: it loads the game scene in the background behind its bar.
inline constexpr const char* kLoadingScene = "Scenes/Loading";
inline constexpr float kFrameSeconds = 1.0f / 30;  // the fixed step of headless runs

struct GameSessionOptions {
  std::string dataDir;  // the resource folder
  std::string saveDir;  // empty: preferences kept in memory only
  // What the autosave second is counted in: game time for play, wall time for a headless run
  // stepped as fast as the machine goes (engine/AutosaveClock.h).
  engine::AutosaveClock autosave = engine::AutosaveClock::GameTime;
  uint64_t seed = 1;
  std::optional<int64_t> fakeClockStartMs;  // UTC ms of a fake clock; none: the system clock
  std::function<std::unique_ptr<engine::AudioBackend>()> audio;  // none: silent
  // The device's browser (engine::EngineConfig::openUrl); none: addresses are only kept.
  std::function<bool(const std::string& url)> openUrl;
  // The scene template Boot instantiates; empty boots no scene, for tests of the program layer.
  std::string scene = kGameScene;
  PlatformState* platform = nullptr;  // the host's device state; none: the session's own
  // The platform's own screens stand over the game as in the window: the rate-this-game prompt
  // as a dialog (app/RatingDialog.h) and a playing video (app/VideoOverlay.h).
  bool platformScreens = false;
  // Receives every engine log line, including those written while the engine was being built.
  engine::Log::Sink logSink;
};

class GameSession {
 public:
  explicit GameSession(GameSessionOptions options);
  ~GameSession();  // ends without the quit hook, as when the process is killed
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Registers the game's components, then instantiates the scene (creation hooks run now, start
  // hooks in the first frame). Fails, having changed nothing, when the save could not be read
  // (engine/PrefsFile.h) or the scene cannot be loaded.
  Status Boot();

  // Steps fixed frames until the booted scene has handed over to the one it loads (the loading
  // scene to the game); fails, naming the scene, when that has not happened within `maxSeconds`.
  Status StepUntilSceneChanges(double maxSeconds);
  void Step(float dt);                   // one frame; ends the session if the game asked to quit
  void ShowPlatformScreens(bool shown);  // from the next frame on, as GameSessionOptions says
  std::function<void()> onFrame;         // after each frame Step runs, before a quit it asked for
  void StepFrames(int frames);           // whole fixed frames
  void StepSeconds(double seconds);      // fixed frames, the last one shorter to land on `seconds`
  void Pause();                          // the app goes to the background
  void Resume();                         // and comes back
  void Quit();                           // the app closes: quit hooks, save written, engine gone

  bool booted() const { return booted_; }
  bool paused() const { return paused_; }
  bool ended() const { return engine_ == nullptr; }
  engine::Engine& engine();           // only while the session has not ended
  engine::GameObject* scene() const;  // the active scene's top object, or none
  PlatformState& platform() { return *platform_; }
  int warningCount() const { return warnings_; }
  // The save writes that failed in this session (each logged as an error), and the reason of the
  // last one; kept after the session ends, the last write at quit included.
  struct SaveWrites {
    int failed = 0;
    std::string lastError;
    void Add(const SaveWrites& more);  // the writes of another session of the same run
    // "the save could not be written (2 writes failed; the last: ...)"; empty when none failed.
    std::string Problem() const;
  };
  const SaveWrites& saveWrites() const { return saveWrites_; }
  // The UTC time of the clock when the session ended; none while it runs.
  std::optional<int64_t> endedAtUtcMs() const { return endedAtUtcMs_; }
  const GameSessionOptions& options() const { return options_; }

 private:
  void End();

  GameSessionOptions options_;
  PlatformState ownPlatform_;
  PlatformState* platform_;
  PlatformState* previousPlatform_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::optional<int64_t> endedAtUtcMs_;
  SaveWrites saveWrites_;
  int warnings_ = 0;
  bool booted_ = false;
  bool paused_ = false;
};

}  // namespace mergefort

// The engine: one scene, its frame loop and the services the game calls. One engine is current at
// a time (Engine::Get); a session creates it, steps it and destroys it, after which every
// process-wide instance registered with OnSessionEnd is reset.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/AutosaveClock.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine {

class Routines;
class DelayedCalls;
class Tweens;
class Physics;
class Ui;
class Resources;
class Prefs;
class Camera;
class Scenes;

struct EngineConfig {
  std::string dataDir = "data";  // resource root
  std::string saveDir;           // preferences file folder; empty keeps preferences in memory
  AutosaveClock autosave = AutosaveClock::GameTime;  // what the autosave second is counted in
  std::unique_ptr<Clock> clock;                      // none: the system clock
  uint64_t seed = 1;
  std::string version = "0.0.0";        // the app's version string
  std::unique_ptr<AudioBackend> audio;  // none: the silent backend
  // The device's browser, handed an address that IsHttpsAddress accepts; true when it opened it.
  // None: addresses are only kept (openedUrls), as on a device without a browser.
  std::function<bool(const std::string& url)> openUrl;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();     // the current engine; there must be one
  static Engine* TryGet();  // the current engine or none

  // One frame of `dt` seconds. The phases run in this order, once each:
  //   1. time      advance game and unscaled time, the frame count and a fake clock
  //   2. input     apply queued pointer and key events; pointer handlers (UI, drag) run here
  //   3. start     Start hooks of components that became active before this frame
  //   4. update    Update hooks, over the components that existed when the phase began
  //   5. routines  resume routines whose wait is over
  //   6. delayed   delayed calls that are due
  //   7. tweens    advance tweens, completion callbacks; then audio channels by game time
  //   8. physics   fixed steps (1/50 s) for the time accumulated; contact hooks run here
  //   9. end       a step of each background scene load (an activated scene replaces the
  //                active one here), preferences autosave, then free destroyed objects — last,
  //                because anything before may still read a destroyed object in the frame it
  //                was destroyed
  void Step(float dt);

  GameObject& root() { return *root_; }  // the scene root; user objects hang below it
  Time& time() { return time_; }
  Input& input() { return input_; }
  Log& log() { return log_; }
  Clock& clock() { return *clock_; }
  Random& random() { return random_; }
  Routines& routines() { return *routines_; }
  DelayedCalls& delayed() { return *delayed_; }
  Tweens& tweens() { return *tweens_; }
  Physics& physics() { return *physics_; }
  Ui& ui() { return *ui_; }
  Audio& audio() { return *audio_; }
  Resources& resources() { return *resources_; }
  Prefs& prefs() { return *prefs_; }
  Scenes& scenes() { return *scenes_; }
  const std::string& saveDir() const { return saveDir_; }  // empty: nothing is kept on disk
  // The enabled cameras, in the order they were enabled; each leaves in its OnDisable.
  std::vector<Camera*>& cameras() { return cameras_; }
  const std::string& version() const { return version_; }
  // Changes whenever what the UI walk sees may have changed: widgets or panels added, removed,
  // switched on or off, moved in the hierarchy, or their objects switched on or off.
  uint64_t uiVersion() const { return uiVersion_; }

  // App lifecycle, sent by the host to every active component.
  void SendApplicationPause(bool pause);
  void SendApplicationQuit();
  bool internetReachable = true;  // the device's reachability, set by the host
  bool quitRequested = false;     // set by the game to close the app; the host ends the session
  // The device's screen in pixels, set by the host; the game lays out a 540x960 portrait screen
  // and adapts to other shapes from this.
  float screenWidth = 540, screenHeight = 960;
  int targetFrameRate = -1;  // frames a second the host aims for; -1: the host's own pace
  bool neverSleep = false;   // the host keeps the screen from dimming or sleeping

  // Opens a web address in the device's browser. Anything but an https address of plain
  // characters (engine/WebAddress.h) is refused and logged as an error; false then, or when the
  // browser could not open it.
  bool OpenURL(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }  // this session
  // Registers a reset of a process-wide instance, run when this engine's session ends.
  static void OnSessionEnd(std::function<void()> reset);

 private:
  friend class GameObject;
  friend class Component;
  void RegisterUpdate(Component& c);
  void UnregisterUpdate(Component& c);
  void QueueStart(Component& c) { pendingStart_.push_back(c.weak_from_this()); }
  void NoteUiChange() { ++uiVersion_; }
  void ComponentDestroyed(Component& c);
  void KeepUntilEndOfFrame(std::shared_ptr<void> object);
  void RunStartPhase();
  void RunUpdatePhase();
  template <class F>
  void ForEachActiveComponent(F&& f);

  Time time_;
  Input input_;
  Log log_;
  std::unique_ptr<Clock> clock_;
  Random random_;
  std::string version_;
  std::shared_ptr<GameObject> root_;
  std::unique_ptr<Routines> routines_;
  std::unique_ptr<DelayedCalls> delayed_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Ui> ui_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Scenes> scenes_;
  std::string saveDir_;
  std::function<bool(const std::string& url)> openUrl_;
  std::vector<std::string> openedUrls_;
  std::vector<Component*> updaters_;
  std::vector<Camera*> cameras_;
  std::vector<std::weak_ptr<Component>> pendingStart_;
  std::vector<std::shared_ptr<void>> graveyard_;
  // The memory of the lists above while they are being worked through, handed back to them
  // afterwards, so that a frame that makes or drops objects allocates nothing once warm.
  std::vector<std::weak_ptr<Component>> spareStart_;
  std::vector<std::shared_ptr<void>> spareGraveyard_;
  Engine* previous_ = nullptr;
  uint64_t uiVersion_ = 0;
};

}  // namespace engine

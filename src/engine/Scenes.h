// Scenes: the one scene that is shown at a time, and loading the next one in the background.
//
//   auto load = engine.scenes().LoadSceneAsync("Scenes/Game");
//   load->allowSceneActivation = false;   // hold it at 0.9 until the caller is ready
//
// A background load reads one template a frame (the scene's own, then each template it includes,
// found as it goes), then builds the whole tree outside the scene in one more frame. Its progress
// climbs to 0.9 over those steps and stays there until activation is allowed. One whole frame is
// then drawn at 0.9; the end of the frame after it destroys the active scene and puts the new one
// in its place (its creation hooks run there, its start hooks in the next frame), and the
// progress is 1. A scene that cannot be loaded is
// logged as an error; the load ends failed and the active scene stays.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Engine;
class GameObject;

class AsyncOperation {
 public:
  bool allowSceneActivation = true;  // false: wait at 0.9 once loaded

  [[nodiscard]] float progress() const { return progress_; }  // 0 .. 0.9 loading, 1 done
  [[nodiscard]] bool isDone() const { return done_; }         // activated, or failed
  [[nodiscard]] bool failed() const { return failed_; }
  [[nodiscard]] const std::string& scenePath() const { return path_; }

 private:
  friend class Scenes;
  std::string path_;
  std::vector<std::string> pending_;  // templates still to read, in the order they were found
  std::vector<std::string> seen_;     // every template found so far
  int read_ = 0;                      // templates read
  std::shared_ptr<GameObject> built_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  bool activationDue_ = false;  // allowed once loaded; activated at the next end of frame
};

class Scenes {
 public:
  static constexpr float kLoadedProgress = 0.9f;  // where a load waits for its activation

  explicit Scenes(Engine& engine) : engine_(engine) {}

  // Replaces the active scene with the scene template at `path` now; none when it cannot be
  // loaded (the caller says what that means), and then the active scene stays.
  GameObject* LoadScene(std::string_view path);
  // Starts loading the scene at `path` in the background; a load already running goes on too.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view path);
  [[nodiscard]] GameObject* activeScene() const { return active_.Get(); }  // its top object

  void Tick();  // frame phase 9: one step of every background load, then due activations

 private:
  void StepLoad(AsyncOperation& load);
  void Fail(AsyncOperation& load, const std::string& why);
  GameObject* Activate(std::shared_ptr<GameObject> tree);

  Engine& engine_;
  Ref<GameObject> active_;
  std::vector<std::shared_ptr<AsyncOperation>> loads_;
};

}  // namespace engine

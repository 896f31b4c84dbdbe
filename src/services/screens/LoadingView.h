// The loading scene, the first one a player meets: it loads the game scene in the background and
// shows how far it has come on a bar and a percentage, then lets the game scene take its place.
//
// When it starts it switches the logs by its "debugLog" field, keeps the screen awake, aims at 30
// frames a second and starts the load one frame later. Every frame until the game scene takes over
// it writes the progress to the debug log, fills the bar and shows the percentage; once the load
// reaches 0.9 it lets the scene activate. Its object holds the sprite "picBar" (a horizontal fill)
// and the label "lblProgress".
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routines.h"

namespace engine {
class AsyncOperation;
class Label;
class Sprite;
}  // namespace engine

namespace mergefort {

class LoadingView : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 30;

  bool debugLog = true;               // the engine's info lines and the game's debug logger
  std::string scene = "Scenes/Game";  // the scene it loads

  // The percentage shown for a progress: rounded to two decimals, halves to even, times 100.
  [[nodiscard]] static std::string ProgressText(float progress);

  void Awake() override;
  void Start() override;
  // Keys "debugLog" (boolean) and "scene" (the resource path of the scene to load).
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  engine::Routine LoadScene();
  void ShowProgress(float progress);

  engine::Ref<engine::Sprite> picBar;
  engine::Ref<engine::Label> lblProgress;
  std::shared_ptr<engine::AsyncOperation> load_;
};

}  // namespace mergefort

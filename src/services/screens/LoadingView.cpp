/*
 * Start sets up logging and the frame rate, then hands over to the LoadScene routine, which polls
 * an asynchronous load once a frame and passes its progress to ShowProgress. The new scene is held
 * back until the load reports kLoadedProgress, and the loop goes on until the operation is done.
 * If Awake did not find the bar or the label, the load still runs without that part of the
 * display.
 */
#include "services/screens/LoadingView.h"

#include <cmath>
#include <cstdio>

#include "analytics/AnalyticsEvent.h"
#include "core/DebugTool.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scenes.h"
#include "engine/Sprite.h"
#include "engine/TemplateFields.h"

namespace mergefort {

std::string LoadingView::ProgressText(float progress) {
  // Rounded in double, as the progress is shown: 0.9f is 0.8999999762, which reads 90.
  const double rounded = std::nearbyint(static_cast<double>(progress) * 100) / 100;
  char text[32];
  // Fifteen digits hide the binary noise, and %g drops trailing zeros: 0.07 * 100 is
  // 7.000000000000001 in double and prints as 7%.
  std::snprintf(text, sizeof text, "%.15g%%", rounded * 100);
  return text;
}

void LoadingView::Awake() {
  picBar = gameObject()->FindComponent<engine::Sprite>("picBar");
  lblProgress = gameObject()->FindComponent<engine::Label>("lblProgress");
  if (!picBar || !lblProgress)
    engine::Engine::Get().log().Error("LoadingView: the object lacks picBar or lblProgress");
}

void LoadingView::Start() {
  engine::Engine& e = engine::Engine::Get();
  e.log().SetInfoEnabled(debugLog);
  DebugTool::useLog = debugLog;
  e.neverSleep = true;
  e.targetFrameRate = kTargetFrameRate;
  AnalyticsEvent::SendEventByID("After_Logo");
  // Fills the display at once, since the routine waits a frame before it starts the load.
  ShowProgress(0);
  e.routines().Start(*this, LoadScene());
}

engine::Routine LoadingView::LoadScene() {
  co_await engine::NextFrame();
  load_ = engine::Engine::Get().scenes().LoadSceneAsync(scene);
  // Set before the routine first waits on the load, so the scene cannot take over until the loop
  // allows it.
  load_->allowSceneActivation = false;
  AnalyticsEvent::SendEventByID("Start_Loading");
  while (!load_->isDone()) {
    const float progress = load_->progress();
    DebugTool::Log("progress :" + std::to_string(progress));
    ShowProgress(progress);
    // Testing the flag as well makes this branch run once, so After_Loading is sent a single time
    // even if the loop goes on for more frames.
    if (progress >= engine::Scenes::kLoadedProgress && !load_->allowSceneActivation) {
      load_->allowSceneActivation = true;
      AnalyticsEvent::SendEventByID("After_Loading");
    }
    co_await engine::NextFrame();
  }
}

void LoadingView::ShowProgress(float progress) {
  if (engine::Sprite* bar = picBar.Get())
    bar->fillAmount = progress;
  if (engine::Label* label = lblProgress.Get())
    label->text = ProgressText(progress);
}

void LoadingView::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  engine::ReadBool(fields, "debugLog", &debugLog, context);
  engine::ReadString(fields, "scene", &scene, context);
}

}  // namespace mergefort

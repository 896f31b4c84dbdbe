/*
 * Keeps the video screen in step with the simulated ad network by polling it. SyncVideoOverlay
 * looks the overlay up by name under the engine's root instead of holding a pointer, then opens,
 * refreshes or destroys it. The skip button only tells the network; the overlay goes at a later
 * sync, once no video is showing.
 */
#include "app/VideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "platform/SimulatedAdNetwork.h"

namespace mergefort {

namespace {

constexpr const char* kOverlayName = "VideoAd";

engine::GameObject* OpenOverlay(engine::Engine& engine) {
  engine::GameObject* overlay =
      engine.resources().Instantiate(kVideoOverlayTemplate, &engine.root());
  if (overlay == nullptr) {
    engine.log().Error(std::string("video overlay: no template ") + kVideoOverlayTemplate);
    return nullptr;
  }
  // Later syncs find the overlay by this name; without it they would open another one each frame.
  overlay->SetName(kOverlayName);
  if (auto* skip = overlay->FindComponent<engine::Button>("Content/btnSkip"))
    skip->onClick.push_back([] { SimulatedAdNetwork::Skip(); });
  else
    engine.log().Error("video overlay: no button Content/btnSkip");
  return overlay;
}

void ShowTimeLeft(engine::GameObject& overlay) {
  const float left = SimulatedAdNetwork::VideoSecondsLeft();
  // Rounded up, so 4.2 seconds left reads "Reward in 5" and 0 is not shown as a number.
  if (auto* label = overlay.FindComponent<engine::Label>("Content/lblTime"))
    label->text = left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left)))
                           : std::string("Reward earned!");
  if (auto* bar = overlay.FindComponent<engine::Sprite>("Content/picProgress"))
    bar->fillAmount = 1 - left / SimulatedAdNetwork::kVideoSeconds;
}

}  // namespace

void SyncVideoOverlay(engine::Engine& engine) {
  engine::GameObject* overlay = engine.root().Find(kOverlayName);
  if (!SimulatedAdNetwork::IsShowing()) {
    if (overlay != nullptr)
      overlay->Destroy();
    return;
  }
  if (overlay == nullptr)
    overlay = OpenOverlay(engine);
  if (overlay != nullptr)
    ShowTimeLeft(*overlay);
}

}  // namespace mergefort

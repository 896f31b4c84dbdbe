/*
 * Keeps the star dialog in step with the platform's rating prompt. No state is stored here: each
 * sync compares whether the prompt is showing with whether the dialog is in the tree, then opens
 * or destroys it.
 */
#include "app/RatingDialog.h"

#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "platform/RatingPrompt.h"

namespace mergefort {

namespace {

constexpr int kStars = 5;

engine::GameObject* FindDialog(engine::Engine& engine) {
  // The dialog is recognised by this name alone, so the template's top object has to carry it.
  return engine.root().Find("RatingPrompt");
}

void OpenDialog(engine::Engine& engine) {
  engine::GameObject* dialog =
      engine.resources().Instantiate(kRatingDialogTemplate, &engine.root());
  if (dialog == nullptr) {
    engine.log().Error(std::string("rating dialog: no template ") + kRatingDialogTemplate);
    return;
  }
  for (int stars = 1; stars <= kStars; ++stars) {
    engine::GameObject* star = dialog->Find("Content/btnStar" + std::to_string(stars));
    auto* button = star != nullptr ? star->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
      engine.log().Error("rating dialog: no button Content/btnStar" + std::to_string(stars));
      // One missing star is logged and skipped, and the remaining stars still get their handlers.
      continue;
    }
    // The prompt closes with the answer; the next sync takes the dialog away.
    button->onClick.push_back([stars] { (void)RatingPrompt::Rate(stars); });
  }
}

}  // namespace

void SyncRatingDialog(engine::Engine& engine) {
  engine::GameObject* dialog = FindDialog(engine);
  if (RatingPrompt::IsShowing()) {
    if (dialog == nullptr)
      OpenDialog(engine);
  } else if (dialog != nullptr) {
    // Also covers a prompt answered by other means than a star, since only the prompt's state is
    // consulted.
    dialog->Destroy();
  }
}

}  // namespace mergefort

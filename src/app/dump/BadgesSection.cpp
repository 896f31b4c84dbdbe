/*
 * Tells which of the main screen's "new" badges are on, by looking up each button's badge object
 * under the main view's root.
 */
#include <string>

#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "board/MainView.h"
#include "engine/GameObject.h"

namespace mergefort {

namespace {

// Null means the path found no badge, false that the badge is there but off. Both arms are wrapped
// as json because bool and nullptr share no common type.
nlohmann::json Shown(const engine::GameObject& main, const char* button) {
  const engine::GameObject* badge = main.Find(std::string(button) + "/picNewIcon");
  return badge != nullptr ? nlohmann::json(badge->activeSelf()) : nlohmann::json(nullptr);
}

}  // namespace

nlohmann::json DumpBadges(GameSession&) {
  const MainView* main = MainView::Instance;
  if (main == nullptr)
    return nullptr;
  const engine::GameObject& root = *main->gameObject();
  return {{"signIn", Shown(root, "Function/btnLogin")},
          {"quests", Shown(root, "Function/btnQuests")},
          {"spin", Shown(root, "GroupBottom/BtnSpin")}};
}

}  // namespace mergefort

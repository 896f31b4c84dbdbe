#include "battle/BattleLinks.h"

#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace mergefort::BattleLinks {

namespace {

engine::GameObject* FindByName(engine::GameObject& object, std::string_view name) {
  for (const auto& child : object.children()) {
    if (child->name() == name)
      return child.get();
    if (engine::GameObject* found = FindByName(*child, name))
      return found;
  }
  return nullptr;
}

engine::GameObject* FindInScene(std::string_view name) {
  engine::Engine* e = engine::Engine::TryGet();
  return e != nullptr ? FindByName(e->root(), name) : nullptr;
}

}  // namespace

void StartAimShoot() {}
void StopAimShoot() {}
void FindEnemy() {}
void OnRefreshBossInfo() {}
void OpenStageLevelTween(int) {}
void OpenBossLevelTween(int) {}

engine::GameObject* GoldParent() {
  return FindInScene("GoldParent");
}

engine::GameObject* GoldPoint() {
  return FindInScene("GPoint");
}

}  // namespace mergefort::BattleLinks

#include <cmath>

#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "battle/Enemy.h"
#include "battle/LevelManager.h"
#include "engine/GameObject.h"
#include "modules/StageModule.h"
#include "platform/RatingPrompt.h"

namespace mergefort {

namespace {

// Positions to a thousandth of a unit: enough to follow a block down the road, and free of the
// float noise that would make two equal runs look different in a text diff.
double Rounded(float v) {
  return std::round(static_cast<double>(v) * 1000) / 1000;
}

nlohmann::json EnemyEntry(const Enemy& enemy) {
  const engine::Vec3 at = enemy.transform().position();
  return {{"id", enemy.ID},
          {"hp", enemy.HP},
          {"score", enemy.Score},
          {"position", {Rounded(at.x), Rounded(at.y), Rounded(at.z)}}};
}

}  // namespace

nlohmann::json DumpStage(GameSession&) {
  const LevelManager* level = LevelManager::instance;
  if (level == nullptr)
    return nullptr;
  nlohmann::json enemies = nlohmann::json::array();
  for (const engine::Ref<Enemy>& ref : level->enemies) {
    if (const Enemy* enemy = ref.Get())
      enemies.push_back(EnemyEntry(*enemy));
  }
  return {{"LevelID", level->LevelID()},
          {"IsBoss", level->IsBoss},
          {"startStage", static_cast<bool>(LevelManager::startStage)},
          {"PauseLevel", level->PauseLevel},
          {"MapId", level->MapId},
          {"bornNum", level->bornNum},
          {"deadNum", level->deadNum},
          {"kills", level->kills},
          {"cubeNumber", level->stageData != nullptr ? level->stageData->Data().cubeNumber : 0},
          {"enemies", std::move(enemies)},
          {"ratingPrompt", RatingPrompt::IsShowing()}};
}

}  // namespace mergefort

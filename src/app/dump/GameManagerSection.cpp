/*
 * Writes the game manager's timers, flags and function unlock table as one object, or null while
 * there is no manager.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "game/GameManager.h"

namespace mergefort {

namespace {

// The switch has no default, so a compiler can warn when a new Function value lacks a name; until
// it has one, it falls through to "unknown".
const char* FunctionName(Function function) {
  switch (function) {
    case Function::Spin:
      return "Spin";
    case Function::Boosts:
      return "Boosts";
    case Function::Quests:
      return "Quests";
  }
  return "unknown";
}

}  // namespace

nlohmann::json DumpGameManager(GameSession&) {
  const GameManager* gm = GameManager::Instance;
  if (gm == nullptr)
    return nullptr;
  nlohmann::json functions = nlohmann::json::object();
  // Records are keyed by name, so a later record with the same name replaces the earlier one; two
  // unnamed functions would share the single "unknown" key.
  for (const FunctionUnLock& record : gm->FunctionsTable)
    functions[FunctionName(record.function)] = {{"unLockLevel", record.unLockLevel},
                                                {"isUnLock", record.isUnLock}};
  return {{"GameStartTime", gm->GameStartTime},
          {"videoRewardCd", gm->videoRewardCd},
          {"TreasureRewardCD", gm->TreasureRewardCD},
          {"isVideoReward", gm->isVideoReward},
          {"isTreasureReward", gm->isTreasureReward},
          {"nowDragindex", gm->nowDragindex},
          {"functions", functions}};
}

}  // namespace mergefort

// What the main screen asks of the stage flow, in one place. The battle fills these in when its
// level manager is created; until then there is no stage: nothing to preload, start, pause or go
// to, stage 1 and never a boss, and no enemy to aim at.
#pragma once

#include <functional>

#include "core/SessionSetting.h"

namespace mergefort {

struct StageHooks {
  std::function<void()> preLoadMap;
  std::function<void()> levelStart;
  std::function<void(int level)> goLevel;
  std::function<void(bool pause)> pauseLevel;
  std::function<int()> levelID;
  std::function<bool()> isBoss;
  std::function<void(bool boss)> setIsBoss;
  std::function<bool()> hasEnemies;
};

class MainViewLinks {
 public:
  static inline SessionSetting<StageHooks> Stage{StageHooks{}};

  static void PreLoadMap();
  static void LevelStart();
  static void GoLevel(int level);
  static void PauseLevel(bool pause);
  [[nodiscard]] static int LevelID();
  [[nodiscard]] static bool IsBoss();
  static void SetIsBoss(bool boss);
  [[nodiscard]] static bool HasEnemies();
};

}  // namespace mergefort

// What the main screen asks of the stage flow, which is built above the board. The level manager
// fills these in when it is created and clears them when it goes; until then there is no stage:
// nothing to preload, start, pause or go to, stage 1 and never a boss, and no enemy to aim at.
#pragma once

#include <functional>

#include "engine/SessionState.h"

namespace mergefort {

class StageHooks {
 public:
  struct Calls {
    std::function<void()> preLoadMap;
    std::function<void()> levelStart;
    std::function<void(int level)> goLevel;
    std::function<void(bool pause)> pauseLevel;
    std::function<int()> levelID;
    std::function<bool()> isBoss;
    std::function<void(bool boss)> setIsBoss;
    std::function<bool()> hasEnemies;
  };
  static inline engine::SessionState<Calls> calls{Calls{}};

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

// What the bootstrap object asks of the main screen, which is built above it. The main screen
// fills these in when it is created and clears them when it goes; until then there is no egg
// queue to check, no offline payout on resume and no offer to show.
#pragma once

#include <functional>

#include "engine/SessionState.h"

namespace mergefort {

class MainScreenHooks {
 public:
  struct Calls {
    std::function<void()> checkDragonQueue;  // the 0.2 s egg-queue check
    std::function<void()> onOffLineReward;   // the payout for the time away, on resume
    std::function<void(bool show)> shopVideoRewardTitle;
    std::function<void(bool show)> showTreasureReward;
  };
  static inline engine::SessionState<Calls> calls{Calls{}};

  static void CheckDragonQueue();
  static void OnOffLineReward();
  static void ShopVideoRewardTitle(bool show);
  static void ShowTreasureReward(bool show);
};

}  // namespace mergefort

/*
 * Each call runs the function the main screen has set for it and returns quietly when that slot is
 * empty, so callers need no check of their own.
 */
#include "game/MainScreenHooks.h"

namespace mergefort {

void MainScreenHooks::CheckDragonQueue() {
  if (const auto& f = calls.Get().checkDragonQueue)
    f();
}

void MainScreenHooks::OnOffLineReward() {
  if (const auto& f = calls.Get().onOffLineReward)
    f();
}

void MainScreenHooks::ShopVideoRewardTitle(bool show) {
  if (const auto& f = calls.Get().shopVideoRewardTitle)
    f(show);
}

void MainScreenHooks::ShowTreasureReward(bool show) {
  if (const auto& f = calls.Get().showTreasureReward)
    f(show);
}

}  // namespace mergefort

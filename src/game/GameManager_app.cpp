// Pause, resume and quit.
#include <algorithm>
#include <string>

#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "game/GameManager.h"
#include "game/MainScreenHooks.h"
#include "game/OffLineEarnings.h"
#include "player/PlayerInfo.h"

namespace mergefort {

namespace {

constexpr int kGuideBeforeOfflineReward = 3;

}  // namespace

void GameManager::OnApplicationPause(bool pause) {
  const int64_t now = GetTimeForScend();
  if (pause) {
    pauseTime = now;
    OffLineEarnings::KeepQuitTime(now);
  } else {
    backTime = now;
    if (MainViewExists() && IsGuidePlayed(kGuideBeforeOfflineReward))
      MainScreenHooks::OnOffLineReward();
    if (backTime >= 1 && pauseTime >= 1) {
      // A clock set back while away makes the difference negative; subtracting it would
      // lengthen the boosts. Time away is never less than nothing.
      DrainBoostsOnResume(std::max<int64_t>(backTime - pauseTime, 0));
    }
  }
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnApplicationPause, pause);
}

void GameManager::DrainBoostsOnResume(int64_t awaySeconds) {
  const int away = static_cast<int>(std::min<int64_t>(awaySeconds, INT32_MAX));
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  const auto drained = [away](int left) { return std::max(left - away, 0); };
  // Five-times earning is not stored and keeps counting only in play.
  if (player.DoubleSpeedTime() > 0)
    player.DoubleSpeedTime(drained(player.DoubleSpeedTime()));
  if (player.AutoMergeTime() > 0)
    player.AutoMergeTime(drained(player.AutoMergeTime()));
  if (player.DoubleRevenueTime() > 0)
    player.DoubleRevenueTime(drained(player.DoubleRevenueTime()));
  if (player.DoubleDamageTime() > 0)
    player.DoubleDamageTime(drained(player.DoubleDamageTime()));
}

void GameManager::OnApplicationQuit() {
  OffLineEarnings::KeepQuitTime(GetTimeForScend());
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnApplicationQuit);
}

}  // namespace mergefort

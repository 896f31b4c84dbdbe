// The game timer, the idle drop timer, the egg-queue check and the two video offers.
#include <string>

#include "analytics/AnalyticsEvent.h"
#include "config/GameConfig.h"
#include "core/DebugTool.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "game/GameManager.h"
#include "game/MainScreenHooks.h"
#include "game/OffLineEarnings.h"
#include "player/PlayerInfo.h"

namespace mergefort {

namespace {

constexpr int kMemoryReleaseTicks = 8;
constexpr int kVideoCheckTicks = 5;
constexpr float kDragonQueueCheckSeconds = 0.2f;
constexpr int kGuideBeforeOffers = 3;  // offers wait until this guide step has been played

}  // namespace

engine::Routine GameManager::YiledGameTimer() {
  for (;;) {
    ++GameStartTime;
    PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
    if (player.DoubleSpeedTime() > 0)
      player.DoubleSpeedTime(player.DoubleSpeedTime() - 1);
    if (player.FiveEarningTime() > 0)
      player.FiveEarningTime(player.FiveEarningTime() - 1);
    if (player.AutoMergeTime() > 0)
      player.AutoMergeTime(player.AutoMergeTime() - 1);
    if (player.DoubleRevenueTime() > 0)
      player.DoubleRevenueTime(player.DoubleRevenueTime() - 1);
    if (player.DoubleDamageTime() > 0)
      player.DoubleDamageTime(player.DoubleDamageTime() - 1);
    if (videoRewardCd > 0)
      --videoRewardCd;
    if (TreasureRewardCD > 0)
      --TreasureRewardCD;
    else
      CheckTreasureReward();
    // The time the game runs is not time away. From the second tick on: the first comes in the
    // frame the main screen reckons the time away, which must read the quit time as it was.
    if (GameStartTime > 1)
      OffLineEarnings::KeepQuitTime(GetTimeForScend());
    if (GameStartTime % kMemoryReleaseTicks == 0)
      engine::Engine::Get().resources().UnloadUnused();
    EventDispatcher::Instance().InvokeTrigger(EventNameList::GameTimer, GameStartTime);
    if (checkVideoRrwardTime == kVideoCheckTicks) {
      checkVideoRrwardTime = 0;
      CheckVideoReward();
    }
    ++checkVideoRrwardTime;
    co_await engine::WaitForSeconds(1.0f);
  }
}

engine::Routine GameManager::YieldCreateMergeItem() {
  // Only the rhythm: new pieces come from the shop, rewards and the egg queues.
  for (;;) {
    const int seconds = engine::Engine::Get().random().Range(GameConfig::CreateItemMinTime,
                                                             GameConfig::CreateItemMaxTime);
    co_await engine::WaitForSeconds(static_cast<float>(seconds));
  }
}

engine::Routine GameManager::YildCheckDragonQueue() {
  for (;;) {
    co_await engine::WaitForSeconds(kDragonQueueCheckSeconds);
    MainScreenHooks::CheckDragonQueue();
  }
}

void GameManager::CheckVideoReward() {
  isVideoReward = false;
  const PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  if (CheckNetWork() && IsGuidePlayed(kGuideBeforeOffers) &&
      player.UnLockMaxItemLevel() >= GameConfig::GetVideoMaxItemLevel && videoRewardCd == 0 &&
      IsVideoAdReady()) {
    isVideoReward = true;
    DebugTool::Log("广告已准备好，提示奖励");
    EventDispatcher::Instance().InvokeTrigger(EventNameList::RefreshShopItem);
  }
  MainScreenHooks::ShopVideoRewardTitle(isVideoReward);
}

void GameManager::CheckTreasureReward() {
  const PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  if (!CheckNetWork() || isTreasureReward || !IsGuidePlayed(kGuideBeforeOffers) ||
      player.UnLockMaxItemLevel() < GameConfig::GetTreasureRewardMaxItemLevel ||
      TreasureRewardCD != 0)
    return;
  DebugTool::Log("CD已满======");
  if (!IsVideoAdReady())
    return;
  isTreasureReward = true;
  AnalyticsEvent::SendEventByID("Box_Show");
  MainScreenHooks::ShowTreasureReward(true);
  DebugTool::Log("广告已准备好，提示奖励======");
}

}  // namespace mergefort

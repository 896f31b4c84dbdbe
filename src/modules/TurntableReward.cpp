/*
 * Pays what a wheel segment is worth and names the resource its event reports, both by switching
 * on the segment id. A drawn id waits in the saved preferences: Pending(int) stores it, and
 * PayPending reads it, pays it into the PlayerInfo singleton and stores 0.
 */
#include "modules/TurntableReward.h"

#include "core/Singleton.h"
#include "player/PlayerInfo.h"
#include "player/PlayerPrefsTool.h"

namespace mergefort {

// The amount is not always what Pay adds: id 5 reports 1 while Pay adds 4 eggs, but id 4 reports
// the 20 diamonds themselves.
std::optional<TurntableReward::Resource> TurntableReward::ResourceOf(int id) {
  using C = AnalyticsResourceCurrency;
  switch (id) {
    case 1:
      return Resource{C::speedsecs, 1};
    case 2:
      return Resource{C::earnfivetimes, 1};
    case 3:
      return Resource{C::fourcars, 1};
    case 4:
      return Resource{C::diamond, kDiamonds};
    case 5:
      return Resource{C::earnfourhour, 1};
    case 6:
      return Resource{C::earnsoneday, 1};
    default:
      return std::nullopt;
  }
}

bool TurntableReward::Pay(int id) {
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  switch (id) {
    case 1:
      // Time is added to what is left: 100 becomes 400.
      player.DoubleSpeedTime(player.DoubleSpeedTime() + kBoostSeconds);
      return true;
    case 2:
      player.AutoMergeTime(player.AutoMergeTime() + kBoostSeconds);
      return true;
    case 3:
      player.DoubleRevenueTime(player.DoubleRevenueTime() + kBoostSeconds);
      return true;
    case 4:
      player.Diamonds(player.Diamonds() + kDiamonds);
      return true;
    case 5:
      player.GoldenDragonEggQueue(player.GoldenDragonEggQueue() + kGoldenEggs);
      return true;
    case 6:
      player.DoubleDamageTime(player.DoubleDamageTime() + kBoostSeconds);
      return true;
    default:
      return false;
  }
}

int TurntableReward::Pending() {
  return PlayerPrefsTool::GetDataForInt(PlayerPrefsTool::Player_Turntable_RewardID_);
}

void TurntableReward::Pending(int id) {
  PlayerPrefsTool::SaveData(PlayerPrefsTool::Player_Turntable_RewardID_, id);
}

int TurntableReward::PayPending() {
  const int id = Pending();
  if (id <= 0)
    return 0;
  const bool paid = Pay(id);  // an id the wheel does not have is cleared unpaid
  // Without this the next call would pay the same id again.
  Pending(0);
  return paid ? id : 0;
}

}  // namespace mergefort

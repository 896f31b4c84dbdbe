/*
 * Writes the player's profile as one flat object, a key for each value, or null before a profile
 * exists. Several values, such as the boost times and the egg queues, also appear in other
 * sections, which read them through the same getters.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "core/Singleton.h"
#include "player/PlayerInfo.h"

namespace mergefort {

nlohmann::json DumpProfile(GameSession&) {
  // Reading makes no profile: before the game has loaded one there is none to show.
  if (!Singleton<PlayerInfo>::Exists())
    return nullptr;
  // Must stay below the Exists test, which is what keeps a mere dump from touching a profile that
  // is not there.
  const PlayerInfo& p = Singleton<PlayerInfo>::GetSingleton();
  // The output is sorted by key, not written in this order: AutoMergeTime comes out before Id.
  // Each entry must remain a pair that starts with a string, or the library would build an array
  // instead of an object.
  return {
      {"Id", p.Id()},
      {"Level", p.Level()},
      {"NowLevelExp", p.NowLevelExp()},
      {"MaxLevelExp", p.MaxLevelExp()},
      {"Gold", p.Gold()},
      {"Diamonds", p.Diamonds()},
      {"Crystals", p.Crystals()},
      {"ScendGold", p.ScendGold()},
      {"TotalEarnings", p.TotalEarnings()},
      {"UnLockMaxItemLevel", p.UnLockMaxItemLevel()},
      {"TotalUnLockMaxItemLevel", p.TotalUnLockMaxItemLevel()},
      {"DoubleSpeedTime", p.DoubleSpeedTime()},
      {"AutoMergeTime", p.AutoMergeTime()},
      {"DoubleRevenueTime", p.DoubleRevenueTime()},
      {"DoubleDamageTime", p.DoubleDamageTime()},
      {"FiveEarningTime", p.FiveEarningTime()},
      {"DragonEggQueue", p.DragonEggQueue()},
      {"GoldenDragonEggQueue", p.GoldenDragonEggQueue()},
      {"TurntableCount", p.TurntableCount()},
      {"VideoCount", p.VideoCount()},
      {"MergeCount", p.MergeCount()},
      {"BuyLevelUpProbability", p.BuyLevelUpProbability()},
      {"CurMapLevel", p.CurMapLevel()},
      {"SignInDays", p.SignInDays()},
      {"SignInTime", p.SignInTime()},
      {"IsSignIn", p.IsSignIn},
      {"RunwayCount", p.RunwayCount()},
      {"CellCount", p.CellCount()},
  };
}

}  // namespace mergefort

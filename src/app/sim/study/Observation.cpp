#include "app/sim/study/Observation.h"

#include "app/sim/DumpRead.h"

namespace mergefort::sim {

Observation ObservationOf(const nlohmann::json& state, double seconds) {
  Observation o;
  o.seconds = seconds;
  o.gold = NumberAt<double>(state, "/profile/Gold");
  o.goldPerSecond = NumberAt<double>(state, "/goldPerSecond/shown");
  o.playerLevel = NumberAt<int>(state, "/profile/Level");
  o.highestCannon = NumberAt<int>(state, "/profile/UnLockMaxItemLevel");
  o.allTimeCannon = NumberAt<int>(state, "/profile/TotalUnLockMaxItemLevel");
  o.stage = NumberAt<int>(state, "/profile/CurMapLevel");
  o.bossWaiting = FlagAt(state, "/stage/IsBoss");
  o.diamonds = NumberAt<int>(state, "/profile/Diamonds");
  o.crystals = NumberAt<int>(state, "/profile/Crystals");
  return o;
}

}  // namespace mergefort::sim

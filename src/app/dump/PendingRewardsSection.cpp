/*
 * Gathers rewards not yet handed over from two places: the offline gold and bought cannon from
 * PendingRewards, the two egg queues from the player's profile.
 */
#include "app/GameSession.h"
#include "app/dump/Sections.h"
#include "core/Singleton.h"
#include "player/PendingRewards.h"
#include "player/PlayerInfo.h"

namespace mergefort {

nlohmann::json DumpPendingRewards(GameSession&) {
  const PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  return {{"offLineGold", PendingRewards::OffLineGold()},
          {"boughtCannon", PendingRewards::BoughtCannon()},
          {"eggs", player.DragonEggQueue()},
          {"goldenEggs", player.GoldenDragonEggQueue()}};
}

}  // namespace mergefort

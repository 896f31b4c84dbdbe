/*
 * Decides after a gold purchase whether the upgrade offer takes it over. The chance is kept in the
 * player's data: a roll that fires resets it, stores the bought cannon in PendingRewards and opens
 * the offer, and one that does not fire raises it for the next purchase. A true result means the
 * cannon is already taken care of, so the caller must not deliver it too.
 */
#include "features/levelup/BuyLevelUpRoll.h"

#include <algorithm>
#include <vector>

#include "board/BoardServices.h"
#include "config/GameConfig.h"
#include "config/GameEnums.h"
#include "core/EventDispatcher.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "modules/BuyLevelUpModule.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "player/PendingRewards.h"
#include "player/PlayerInfo.h"
#include "ui/ViewManager.h"
#include "ui/ViewName.h"
#include "ui/ViewTools.h"

namespace mergefort {

namespace {

constexpr int kPercent = 100;

// A draw from p entries 1 and 100 - p entries 0 (none past 100), shuffled as the game's weighted
// draws are.
bool Fires(int probability) {
  // The probability must not be negative, as the cast would turn it into a huge size; Roll calls
  // this only above 0. With 30 the pool holds 30 ones and 70 zeros, and from 100 on it holds only
  // ones, so the draw surely fires.
  std::vector<int> pool(static_cast<size_t>(probability), 1);
  pool.resize(pool.size() + static_cast<size_t>(std::max(kPercent - probability, 0)), 0);
  const std::vector<int> shuffled = ViewTools::RandomList(std::move(pool));
  const int at = engine::Engine::Get().random().Range(0, static_cast<int>(shuffled.size()));
  return shuffled[static_cast<size_t>(at)] == 1;
}

}  // namespace

bool BuyLevelUpRoll::Roll(const MergeItemData& bought) {
  PlayerInfo& player = Singleton<PlayerInfo>::GetSingleton();
  const int unlocked = player.UnLockMaxItemLevel();
  // Below this level nothing happens at all: the chance does not grow either.
  if (unlocked < GameConfig::BuyLevelUpOpenLevel)
    return false;
  const int probability = player.BuyLevelUpProbability();
  if (probability > 0 && Fires(probability)) {
    player.BuyLevelUpProbability(0);
    // Stored before the view opens, because the offer swaps or delivers whatever is held here.
    PendingRewards::BoughtCannon(bought.Data().id);
    // With no view there is no close to deliver the cannon, so it is taken out of the hold and
    // created here, and the shop is not closed.
    if (BoardServices::OpenView(ViewName::BuyLevelUpView, &bought) == nullptr) {
      EventDispatcher::Instance().InvokeTrigger(
          EventNameList::CreateMergeItem,
          EventData::Array(CreateItemType::Buy, PendingRewards::TakeBoughtCannon()));
      return true;
    }
    Singleton<ViewManager>::GetSingleton().CloseView(ViewName::ShopView);
    return true;
  }
  const BuyLevelUpModule* rows = ModuleManager::GetBuyLevelUpModule();
  // With level 20 unlocked and a level 15 cannon bought, the row for a distance of 5 applies; an
  // AddProbability of 3 lifts a chance of 10 to 13. Without a row the chance stays as it is.
  if (const BuyLevelUpData* row =
          rows != nullptr ? rows->GetDataByLevelDifference(unlocked - bought.Data().level)
                          : nullptr)
    player.BuyLevelUpProbability(player.BuyLevelUpProbability() + row->Data().AddProbability);
  return false;
}

}  // namespace mergefort

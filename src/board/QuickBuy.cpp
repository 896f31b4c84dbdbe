/*
 * Picks a cannon level by comparing price with income, then turns that level into a shop row by
 * way of the cannon's id. Nothing is cached, so each call reads the tables and the player's
 * highest unlocked level afresh.
 */
#include "board/QuickBuy.h"

#include <algorithm>

#include "core/Singleton.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "player/PlayerInfo.h"

namespace mergefort {

int QuickBuy::ChooseLevel() {
  ShopItemModule* shop = ModuleManager::GetShopModule();
  MergeItemModule* cannons = ModuleManager::GetMergeItemModule();
  const int unlocked = Singleton<PlayerInfo>::GetSingleton().UnLockMaxItemLevel();
  int best = 1;
  // Also a ceiling: a ratio that does not stay below it can never displace level 1.
  double bestRatio = 9999999;
  if (shop == nullptr || cannons == nullptr)
    return best;
  // With 10 levels unlocked, levels 1 to 6 compete.
  for (int id = 1; id <= unlocked - 4; ++id) {
    ShopItemData* row = shop->GetDataByID(id);
    const MergeItemData* cannon = cannons->GetDataByLevel(id);
    if (row == nullptr || cannon == nullptr)
      continue;
    const double goldSecond = cannon->GoldSecond();
    // Written as a negation so that NaN is skipped along with zero and negative income, which
    // keeps the division below meaningful.
    if (!(goldSecond > 0))
      continue;  // earns nothing: never the better buy
    const double ratio = row->Price(ShopUnLockType::Gold) / goldSecond;
    // A price of 300 at 10 gold per second (30) beats 100 at 2 per second (50).
    if (ratio < bestRatio) {
      best = id;
      bestRatio = ratio;
    }
  }
  return std::max(best, 1);
}

ShopItemData* QuickBuy::ChooseShopItem() {
  ShopItemModule* shop = ModuleManager::GetShopModule();
  MergeItemModule* cannons = ModuleManager::GetMergeItemModule();
  if (shop == nullptr || cannons == nullptr)
    return nullptr;
  const MergeItemData* cannon = cannons->GetDataByLevel(ChooseLevel());
  return cannon == nullptr ? nullptr : shop->GetDataByID(cannon->Data().id);
}

}  // namespace mergefort

// The purchase rules of the shop module: which cannon levels can be bought, and with what, follows
// from the highest cannon level unlocked since the last evolution.
#include "core/Singleton.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "player/PlayerInfo.h"

namespace mergefort {

int ShopItemModule::GetCanBuyMaxLevel(ShopUnLockType& unLockType, int shopItemLevel) const {
  const int unlocked = Singleton<PlayerInfo>::GetSingleton().UnLockMaxItemLevel();
  MergeItemModule* cannons = ModuleManager::GetMergeItemModule();
  const MergeItemData* row = cannons != nullptr ? cannons->GetDataByLevel(unlocked) : nullptr;
  if (row != nullptr && row->Data().unlockLevelByGold >= shopItemLevel) {
    unLockType = ShopUnLockType::Gold;
    return row->Data().unlockLevelByGold;
  }
  if (row != nullptr && row->Data().unlockLevelByDiamond >= shopItemLevel) {
    unLockType = ShopUnLockType::Diamonds;
    return row->Data().unlockLevelByDiamond;
  }
  unLockType = unlocked < shopItemLevel ? ShopUnLockType::Lock : ShopUnLockType::None;
  if (cannons == nullptr || cannons->listData.empty())
    return 0;
  if (const MergeItemData* first = cannons->GetDataByUnLockLevel(shopItemLevel))
    return first->Data().level;
  return cannons->listData.back()->Data().level;
}

void ShopItemModule::ClearDatasCount() {
  for (const auto& item : listData)
    item->BuyCount(0);
}

}  // namespace mergefort

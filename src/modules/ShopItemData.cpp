#include "modules/ShopItemData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/ConfigLog.h"
#include "config/ConfigNumbers.h"
#include "core/EventDispatcher.h"
#include "modules/MergeItemModule.h"
#include "modules/ModuleManager.h"
#include "modules/ShopItemModule.h"
#include "player/PlayerPrefsTool.h"

namespace mergefort {

ShopItemData::ShopItemData(const Shop_Item* row) : RowData(row) {
  if (const auto price = ParseDecimal(data->firstPrice)) {
    firstPrice = *price;
    return;
  }
  ConfigLog().Warning("Shop_Item id " + std::to_string(data->id) +
                      ": firstPrice is not a number; read as 0");
}

MergeItemData* ShopItemData::GetMergeItemData() const {
  MergeItemModule* cannons = ModuleManager::GetMergeItemModule();
  return cannons == nullptr ? nullptr : cannons->GetDataByID(data->itemID);
}

const std::string& ShopItemData::BuyCountKey() const {
  if (buyCountKeyKept_)
    return buyCountKey_;
  // Keyed by the cannon's level, not the shop row: the count belongs to the level bought. Kept
  // once the cannon is known; before its table is there the row's id stands in, and is not kept.
  const MergeItemData* cannon = GetMergeItemData();
  const int level = cannon != nullptr ? cannon->Data().level : data->itemID;
  buyCountKey_ = std::string(PlayerPrefsTool::ShopItemData_BuyCount_Level_) + std::to_string(level);
  buyCountKeyKept_ = cannon != nullptr;
  return buyCountKey_;
}

int ShopItemData::BuyCount() const {
  return PlayerPrefsTool::GetDataForInt(BuyCountKey());
}

void ShopItemData::BuyCount(int value) {
  PlayerPrefsTool::SaveData(BuyCountKey(), value);
  EventDispatcher::Instance().InvokeTrigger(EventNameList::OnShopItemPriceChange, this);
}

double ShopItemData::GrownPrice(double firstPrice, int level, int buyCount) {
  if (buyCount == 0)
    return firstPrice;
  const float growth = level == 1 ? 1.15f : 1.175f;
  // Some hundred purchases of one level take the factor past the largest float; from there the
  // price stops growing instead of becoming infinite (shown as "inf", never to be bought).
  const float factor =
      std::min(std::pow(growth, static_cast<float>(buyCount)), std::numeric_limits<float>::max());
  return std::round(firstPrice * static_cast<double>(factor));  // halves away from zero
}

double ShopItemData::Price(ShopUnLockType type) {
  switch (type) {
    case ShopUnLockType::Diamonds:
      return data->diamondBuy;
    case ShopUnLockType::Gold: {
      const MergeItemData* cannon = GetMergeItemData();
      const int level = cannon != nullptr ? cannon->Data().level : data->itemID;
      float techFactor = 1;
      if (ShopItemModule* shop = ModuleManager::GetShopModule()) {
        if (const ShopTechData* tech = shop->GetTechDataByID(kPriceTechId))
          techFactor = tech->GetCurrentParam() / 100.0f;
      }
      goldPrice = GrownPrice(firstPrice, level, BuyCount()) * static_cast<double>(techFactor);
      return goldPrice;
    }
    default:
      return 0;
  }
}

}  // namespace mergefort

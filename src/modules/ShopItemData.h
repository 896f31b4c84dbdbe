// One cannon on sale: its shop row, the purchases of its level since the last evolution (stored),
// and its price. The gold price grows with every purchase of the level by a fixed factor (1.15 for
// level 1, 1.175 above), worked out in single precision as the balance was tuned with, and is
// scaled by the price tech upgrade.
#pragma once

#include <memory>
#include <string>

#include "config/GameEnums.h"
#include "config/Shop_Item.h"
#include "modules/DataModule.h"

namespace mergefort {

class MergeItemData;

class ShopItemData : public RowData<Shop_Item> {
 public:
  static constexpr int kPriceTechId = 2;  // the tech upgrade that scales gold prices

  explicit ShopItemData(const Shop_Item* row);
  double firstPrice = 0;  // the row's firstPrice
  double goldPrice = 0;   // the gold price Price(Gold) worked out last

  // Stored under "ShopItemData_BuyCount_Level_" + the cannon's level; setting it posts
  // OnShopItemPriceChange with this row.
  [[nodiscard]] int BuyCount() const;
  void BuyCount(int value);
  // The cannon sold (the one whose id is itemID); none when the tables name no such cannon.
  [[nodiscard]] MergeItemData* GetMergeItemData() const;
  // In diamonds the row's fixed price; in gold the grown and tech-scaled price; else 0.
  double Price(ShopUnLockType type);

  // The gold price before the tech upgrade, for a first price, a cannon level and a count.
  [[nodiscard]] static double GrownPrice(double firstPrice, int level, int buyCount);

 private:
  [[nodiscard]] const std::string& BuyCountKey() const;
  // Built on first use and kept: the main screen reads the price every frame.
  mutable std::string buyCountKey_;
  mutable bool buyCountKeyKept_ = false;
};

}  // namespace mergefort

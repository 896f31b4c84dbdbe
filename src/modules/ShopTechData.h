// One permanent tech upgrade: its crystal price and its parameter at every level, and the level
// bought, which is stored. Every parameter is a percentage (value / 100 is the factor).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/Shop_Tech.h"
#include "modules/DataModule.h"

namespace mergefort {

enum class TechDataType : int {
  Damage = 1,      // cannon attack
  Price = 2,       // shop gold prices
  BonusRate = 3,   // gold per kill
  BoomRate = 4,    // boom-hit chance in percent
  BoomDamage = 5,  // boom-hit damage
  TapRevenue = 6,  // gold for tapping a cannon
};

class ShopTechData : public RowData<Shop_Tech> {
 public:
  explicit ShopTechData(const Shop_Tech* row);

  TechDataType Type;
  std::vector<int> priceLists;    // crystal price of each level
  std::vector<float> paramLists;  // parameter of each level

  // Upgrades bought (the displayed level is one more). Stored at once; setting it posts
  // OnShopTechPriceChange with this record.
  [[nodiscard]] int BuyCount() const;
  void BuyCount(int value);
  // One level up, never past the last level.
  void RaiseLevel();

  // The price and parameter of the level bought. A stored count outside the lists (a damaged save,
  // or lists of different lengths) reads the nearest level there is rather than past the end;
  // an empty list reads 0.
  [[nodiscard]] int GetCurrentPrice() const;
  [[nodiscard]] float GetCurrentParam() const;
  [[nodiscard]] int GetPriceListsCount() const { return static_cast<int>(priceLists.size()); }

 private:
  [[nodiscard]] const std::string& Key() const { return key_; }
  std::string key_;  // made once: the main screen reads the price tech every frame
};

}  // namespace mergefort

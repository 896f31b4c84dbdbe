// The shop's data: the cannons on sale, the gold packs and the tech upgrades.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "config/GameEnums.h"
#include "config/Shop_Config.h"
#include "config/Shop_Item.h"
#include "config/Shop_Tech.h"
#include "modules/DataModule.h"
#include "modules/ShopItemData.h"
#include "modules/ShopTechData.h"

namespace mergefort {

// One gold pack.
class ShopConfigData : public RowData<Shop_Config> {
 public:
  using RowData::RowData;
};

class ShopItemModule : public DataModule {
 public:
  ShopItemModule();  // loads Shop_Item, Shop_Config and Shop_Tech
  [[nodiscard]] std::string_view GetName() const override { return DataNames::Shop; }

  [[nodiscard]] ShopItemData* GetDataByID(int id) const;
  [[nodiscard]] ShopConfigData* GetConfigDataByID(int id) const;
  [[nodiscard]] ShopTechData* GetTechDataByID(int id) const;

  // How cannon level `shopItemLevel` can be bought now (`unLockType`), and the level that rule
  // names; defined with the purchase rules in ShopItemModule_buy.cpp.
  int GetCanBuyMaxLevel(ShopUnLockType& unLockType, int shopItemLevel) const;
  void ClearDatasCount();  // every row's BuyCount back to 0, as after an evolution

  std::vector<std::shared_ptr<ShopItemData>> listData;
  std::vector<std::shared_ptr<ShopConfigData>> listConfigData;
  std::vector<std::shared_ptr<ShopTechData>> listTechData;

 private:
  std::vector<const Shop_Item*> list;
  std::vector<const Shop_Config*> listConfig;
  std::vector<const Shop_Tech*> listTech;
};

}  // namespace mergefort

// The boost shop's gold packs, each paying a number of seconds of the best cannon's gold.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "config/BoostsShop_Item.h"
#include "modules/DataModule.h"

namespace mergefort {

class BoostsShopData : public RowData<BoostsShop_Item> {
 public:
  explicit BoostsShopData(const BoostsShop_Item* row);
  double Multiple = 0;  // the row's multiple, "s" removed
};

class BoostsShopModule : public DataModule {
 public:
  BoostsShopModule();  // loads BoostsShop_Item
  [[nodiscard]] std::string_view GetName() const override { return DataNames::BoostsShopData; }

  [[nodiscard]] BoostsShopData* GetDataByID(int id) const;

  std::vector<std::shared_ptr<BoostsShopData>> listData;

 private:
  std::vector<const BoostsShop_Item*> list;
};

}  // namespace mergefort

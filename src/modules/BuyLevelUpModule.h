// The buy-level-up offer's chance and price by the distance to the highest unlocked level.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "config/BuyUpLevelConfig_Item.h"
#include "modules/DataModule.h"

namespace mergefort {

class BuyLevelUpData : public RowData<BuyUpLevelConfig_Item> {
 public:
  using RowData::RowData;
};

class BuyLevelUpModule : public DataModule {
 public:
  BuyLevelUpModule();  // loads BuyUpLevelConfig_Item
  [[nodiscard]] std::string_view GetName() const override { return DataNames::BuyLevelUpData; }

  [[nodiscard]] BuyLevelUpData* GetDataByLevelDifference(int d) const;

  std::vector<std::shared_ptr<BuyLevelUpData>> listData;

 private:
  std::vector<const BuyUpLevelConfig_Item*> list;
};

}  // namespace mergefort

// The sectors of the spin wheel, in wheel order.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "config/TurntableConfig_Item.h"
#include "modules/DataModule.h"

namespace mergefort {

class TurntableData : public RowData<TurntableConfig_Item> {
 public:
  using RowData::RowData;
};

class TurntableModule : public DataModule {
 public:
  TurntableModule();  // loads TurntableConfig_Item
  [[nodiscard]] std::string_view GetName() const override { return DataNames::TurntableData; }

  [[nodiscard]] TurntableData* GetDataByID(int itemId) const;

  std::vector<std::shared_ptr<TurntableData>> listTurntableData;

 private:
  std::vector<std::shared_ptr<const TurntableConfig_Item>> list;
};

}  // namespace mergefort

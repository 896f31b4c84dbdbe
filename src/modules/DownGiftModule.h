// The weights of the free gift drops by position in the current drop level range.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "config/DownGiftConfig_Item.h"
#include "modules/DataModule.h"

namespace mergefort {

class DownGiftData : public RowData<DownGiftConfig_Item> {
 public:
  using RowData::RowData;
  int Level = 0;  // the cannon level this position stands for in the draw being made
};

class DownGiftModule : public DataModule {
 public:
  DownGiftModule();  // loads DownGiftConfig_Item
  [[nodiscard]] std::string_view GetName() const override { return DataNames::DownGiftData; }

  [[nodiscard]] DownGiftData* GetDataByID(int itemId) const;    // by itemID
  [[nodiscard]] DownGiftData* GetDataByLevel(int level) const;  // by ItemLevel

  std::vector<std::shared_ptr<DownGiftData>> listDownGiftData;

 private:
  std::vector<const DownGiftConfig_Item*> list;
};

}  // namespace mergefort

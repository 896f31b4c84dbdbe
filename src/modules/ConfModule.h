// The named settings: one ConfItemData per Conf_Item row.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "config/Conf_Item.h"
#include "modules/DataModule.h"

namespace mergefort {

class ConfItemData : public RowData<Conf_Item> {
 public:
  using RowData::RowData;
};

class ConfModule : public DataModule {
 public:
  ConfModule();  // loads Conf_Item
  [[nodiscard]] std::string_view GetName() const override { return DataNames::ConfData; }

  // By the exact key, letter case included.
  [[nodiscard]] ConfItemData* GetItemDataByID(std::string_view id) const;

  std::vector<std::shared_ptr<ConfItemData>> itemListData;

 private:
  std::vector<const Conf_Item*> itemList;
};

}  // namespace mergefort

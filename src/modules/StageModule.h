// The stages of the road: one StageItemData per Stage_Item row.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "config/Stage_Item.h"
#include "modules/DataModule.h"

namespace mergefort {

class StageItemData : public RowData<Stage_Item> {
 public:
  // These values are compared with nothing but the row's type number, so they must match the
  // numbers used in the table.
  enum class StageType : int { Normal = 0, Boss = 1 };

  // The cast is unchecked: a type of 2 would be kept as a StageType that is neither Normal nor
  // Boss.
  explicit StageItemData(const Stage_Item* row)
      : RowData(row), Type(static_cast<StageType>(data->type)) {}

  StageType Type;
};

class StageModule : public DataModule {
 public:
  StageModule();  // loads Stage_Item
  [[nodiscard]] std::string_view GetName() const override { return DataNames::StageData; }

  // The pointer does not own the stage; the record belongs to itemListData.
  [[nodiscard]] StageItemData* GetItemDataByID(int id) const;

  std::vector<std::shared_ptr<StageItemData>> itemListData;

 private:
  // The plain rows that itemListData is built from.
  std::vector<const Stage_Item*> itemList;
};

}  // namespace mergefort

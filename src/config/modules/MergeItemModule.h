// The cannon levels: one MergeItemData per MergeItem_Item row.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "config/MergeItem_Item.h"
#include "config/modules/DataModule.h"

namespace mergefort {

class MergeItemData : public RowData<MergeItem_Item> {
 public:
  explicit MergeItemData(std::shared_ptr<const MergeItem_Item> row);

  [[nodiscard]] int GetGiftMinLevel() const;  // giftRound "min;max"
  [[nodiscard]] int GetGiftMaxLevel() const;
  [[nodiscard]] int GetGoldenDragonDataMinLevel() const;  // treasureRound "min;max"
  [[nodiscard]] int GetGoldenDragonDataMaxLevel() const;

  [[nodiscard]] double MergetExp() const { return mergetExp; }
  void MergetExp(double value) { mergetExp = value; }
  [[nodiscard]] double DeleteItemValue() const { return deleteItemValue; }
  void DeleteItemValue(double value) { deleteItemValue = value; }
  // This level's gold per second with the boosts running now. The boosts add up rather than
  // multiply: double speed x2, five-times x5 (x7 with double speed), double revenue and double
  // damage +2 each.
  [[nodiscard]] double GoldSecond() const;

  double goldSecond = 0;  // the row's goldSecond, "s" removed
  double mergetExp = 0;
  double deleteItemValue = 0;
};

class MergeItemModule : public DataModule {
 public:
  MergeItemModule();  // loads MergeItem_Item
  [[nodiscard]] std::string_view GetName() const override;

  [[nodiscard]] MergeItemData* GetDataByID(int id) const;
  [[nodiscard]] MergeItemData* GetDataByLevel(int level) const;
  [[nodiscard]] MergeItemData* GetDataByUnLockLevel(int itemLevel) const;  // unlockLevelByGold

  std::vector<std::shared_ptr<MergeItemData>> listData;

 private:
  std::vector<std::shared_ptr<const MergeItem_Item>> list;
};

}  // namespace mergefort

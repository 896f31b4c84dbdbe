// The cannon levels: one MergeItemData per MergeItem_Item row.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "config/MergeItem_Item.h"
#include "modules/DataModule.h"

namespace mergefort {

class MergeItemData : public RowData<MergeItem_Item> {
 public:
  explicit MergeItemData(const MergeItem_Item* row);

  [[nodiscard]] int GetGiftMinLevel() const { return giftRound_.first; }  // giftRound "min;max"
  [[nodiscard]] int GetGiftMaxLevel() const { return giftRound_.second; }
  [[nodiscard]] int GetGoldenDragonDataMinLevel() const { return treasureRound_.first; }
  [[nodiscard]] int GetGoldenDragonDataMaxLevel() const { return treasureRound_.second; }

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

 private:
  // Parsed once with the row, like the numbers above: a bad cell warns once, at load.
  std::pair<int, int> giftRound_, treasureRound_;  // treasureRound: the golden egg's levels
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
  std::vector<const MergeItem_Item*> list;
};

}  // namespace mergefort

// The days of the sign-in calendar.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "config/SignIn_Item.h"
#include "modules/DataModule.h"

namespace mergefort {

// What a day of the calendar pays, and how its amount is read.
enum class SignInRewardTye : int {
  Gold = 1,           // minutes of the current gold income
  Diamonds = 2,       // diamonds
  DoubleAttack = 3,   // seconds of double damage
  Boxes = 4,          // golden dragon eggs
  DoubleRevenue = 5,  // seconds of double revenue
};

class SignInItemData : public RowData<SignIn_Item> {
 public:
  explicit SignInItemData(const SignIn_Item* row) : RowData(row), RewardTye(data->type) {}
  int RewardTye;  // the row's type
};

class SignInModule : public DataModule {
 public:
  SignInModule();  // loads SignIn_Item
  [[nodiscard]] std::string_view GetName() const override { return DataNames::SignInData; }

  static constexpr int kCycleDays = 7;

  [[nodiscard]] SignInItemData* GetItemDataByID(int id) const;
  // The days of a cycle: seven, or fewer when the table is shorter, so that a count of claimed
  // days never points past its last row.
  [[nodiscard]] int CycleLength() const;
  // The row at that place in the table; none past its end.
  [[nodiscard]] SignInItemData* DayAt(int index) const;

  std::vector<std::shared_ptr<SignInItemData>> itemListData;

 private:
  std::vector<const SignIn_Item*> itemList;
};

}  // namespace mergefort

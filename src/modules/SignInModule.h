// The days of the sign-in calendar.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "config/SignIn_Item.h"
#include "modules/DataModule.h"

namespace mergefort {

class SignInItemData : public RowData<SignIn_Item> {
 public:
  explicit SignInItemData(std::shared_ptr<const SignIn_Item> row)
      : RowData(std::move(row)), RewardTye(data->type) {}
  int RewardTye;  // the row's type
};

class SignInModule : public DataModule {
 public:
  SignInModule();  // loads SignIn_Item
  [[nodiscard]] std::string_view GetName() const override { return DataNames::SignInData; }

  [[nodiscard]] SignInItemData* GetItemDataByID(int id) const;

  std::vector<std::shared_ptr<SignInItemData>> itemListData;

 private:
  std::vector<std::shared_ptr<const SignIn_Item>> itemList;
};

}  // namespace mergefort

// One cannon offered in the shop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class Shop_Item : public LocalRow<Shop_Item> {
 public:
  static constexpr std::string_view data_file = "Shop_Item";
  static constexpr std::string_view type_name = "Shop_Item";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static const std::vector<RowField<Shop_Item>>& Fields();

  int32_t id = 0;               // shop row id (key)
  int32_t itemID = 0;           // the MergeItem_Item id sold
  std::string_view firstPrice;  // gold price of the first purchase
  int32_t diamondBuy = 0;       // price in diamonds
};

}  // namespace mergefort

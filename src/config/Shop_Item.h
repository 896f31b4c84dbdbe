// One cannon offered in the shop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class Shop_Item final : public LocalRow<Shop_Item> {
 public:
  static constexpr std::string_view data_file = "Shop_Item";
  static constexpr std::string_view type_name = "Shop_Item";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;               // shop row id (key)
  int32_t itemID = 0;           // the MergeItem_Item id sold
  std::string_view firstPrice;  // gold price of the first purchase
  int32_t diamondBuy = 0;       // price in diamonds
};

constexpr auto Shop_Item::Fields() {
  using R = Shop_Item;
  return std::tuple{
      Field("id", &R::id),
      Field("itemID", &R::itemID),
      Field("firstPrice", &R::firstPrice, StringFormat::Decimal),
      Field("diamondBuy", &R::diamondBuy),
  };
}

}  // namespace mergefort

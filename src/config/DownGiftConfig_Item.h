// Weight of one position in the gift drop level range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class DownGiftConfig_Item final : public LocalRow<DownGiftConfig_Item> {
 public:
  static constexpr std::string_view data_file = "DownGiftConfig_Item";
  static constexpr std::string_view type_name = "DownGiftConfig_Item";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;         // key
  int32_t itemID = 0;     // item id
  int32_t ItemLevel = 0;  // position in the drop level range, 1 = its lowest level
  int32_t weight = 0;     // relative weight of that position
};

constexpr auto DownGiftConfig_Item::Fields() {
  using R = DownGiftConfig_Item;
  return std::tuple{
      Field("id", &R::id),
      Field("itemID", &R::itemID),
      Field("ItemLevel", &R::ItemLevel),
      Field("weight", &R::weight),
  };
}

}  // namespace mergefort

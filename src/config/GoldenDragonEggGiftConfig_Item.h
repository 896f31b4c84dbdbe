// Weight of one position in the golden egg level range. Its data file name differs from the type
// name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class GoldenDragonEggGiftConfig_Item final : public LocalRow<GoldenDragonEggGiftConfig_Item> {
 public:
  static constexpr std::string_view data_file = "WeaponSupplyProbabilityDistribution_Item";
  static constexpr std::string_view type_name = "GoldenDragonEggGiftConfig_Item";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;         // key
  int32_t itemID = 0;     // item id
  int32_t ItemLevel = 0;  // position in the golden egg level range, 1 = its lowest level
  int32_t weight = 0;     // relative weight of that position
};

constexpr auto GoldenDragonEggGiftConfig_Item::Fields() {
  using R = GoldenDragonEggGiftConfig_Item;
  return std::tuple{
      Field("id", &R::id),
      Field("itemID", &R::itemID),
      Field("ItemLevel", &R::ItemLevel),
      Field("weight", &R::weight),
  };
}

}  // namespace mergefort

// Chance of a level-up offer when buying.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class BuyUpLevelConfig_Item final : public LocalRow<BuyUpLevelConfig_Item> {
 public:
  static constexpr std::string_view data_file = "BuyUpLevelConfig_Item";
  static constexpr std::string_view type_name = "BuyUpLevelConfig_Item";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;               // key
  int32_t LevelDifference = 0;  // highest unlocked level minus the level bought
  int32_t AddProbability = 0;   // percentage points added to the offer chance
  int32_t Diamond = 0;          // diamond price shown on the offer
};

constexpr auto BuyUpLevelConfig_Item::Fields() {
  using R = BuyUpLevelConfig_Item;
  return std::tuple{
      Field("id", &R::id),
      Field("LevelDifference", &R::LevelDifference),
      Field("AddProbability", &R::AddProbability),
      Field("Diamond", &R::Diamond),
  };
}

}  // namespace mergefort

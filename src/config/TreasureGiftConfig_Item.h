// Treasure box reward weights for one number of free cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class TreasureGiftConfig_Item final : public LocalRow<TreasureGiftConfig_Item> {
 public:
  static constexpr std::string_view data_file = "TreasureGiftConfig_Item";
  static constexpr std::string_view type_name = "TreasureGiftConfig_Item";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;             // key
  int32_t cellCount = 0;      // number of empty board cells this row applies to
  int32_t boxWeight = 0;      // weight of the cannon-box reward
  int32_t diamondWeight = 0;  // weight of the diamond reward
  int32_t buffWeight = 0;     // weight of the boost reward
};

constexpr auto TreasureGiftConfig_Item::Fields() {
  using R = TreasureGiftConfig_Item;
  return std::tuple{
      Field("id", &R::id),
      Field("cellCount", &R::cellCount),
      Field("boxWeight", &R::boxWeight),
      Field("diamondWeight", &R::diamondWeight),
      Field("buffWeight", &R::buffWeight),
  };
}

}  // namespace mergefort

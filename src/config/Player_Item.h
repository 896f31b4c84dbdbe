// One player level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class Player_Item final : public LocalRow<Player_Item> {
 public:
  static constexpr std::string_view data_file = "Player_Item";
  static constexpr std::string_view type_name = "Player_Item";
  static constexpr std::string_view key_field = "leveL";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return leveL; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t leveL = 0;            // player level (key)
  std::string_view exp;         // cumulative experience at which this level ends
  int32_t runwayCount = 0;      // not read by the game
  int32_t cellCount = 0;        // board cells at this level; also the runway count
  std::string_view rewardGold;  // gold paid on reaching this level
  int32_t rewardDiamond = 0;    // diamonds paid on reaching this level
};

constexpr auto Player_Item::Fields() {
  using R = Player_Item;
  return std::tuple{
      Field("leveL", &R::leveL),
      Field("exp", &R::exp, StringFormat::Decimal),
      Field("runwayCount", &R::runwayCount),
      Field("cellCount", &R::cellCount),
      Field("rewardGold", &R::rewardGold, StringFormat::Decimal),
      Field("rewardDiamond", &R::rewardDiamond),
  };
}

}  // namespace mergefort

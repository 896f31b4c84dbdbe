// One stage of the road.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class Stage_Item final : public LocalRow<Stage_Item> {
 public:
  static constexpr std::string_view data_file = "Stage_Item";
  static constexpr std::string_view type_name = "Stage_Item";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;            // stage number (key)
  int32_t type = 0;          // 0 normal, 1 boss
  int32_t cubeBaseLife = 0;  // base hit points of an enemy; a boss gets exactly this
  int32_t lifeRevenue = 0;   // gold per hit point of a killed enemy
  int32_t cubeNumber = 0;    // enemies to kill to win the stage
  int32_t rowMiniNum = 0;    // least number of enemies in a row
  float rowDelayTime = 0;    // seconds between rows
  float cubeMoveSpeed = 0;   // enemy speed along the road
};

constexpr auto Stage_Item::Fields() {
  using R = Stage_Item;
  return std::tuple{
      Field("id", &R::id),
      Field("type", &R::type),
      Field("cubeBaseLife", &R::cubeBaseLife),
      Field("lifeRevenue", &R::lifeRevenue),
      Field("cubeNumber", &R::cubeNumber),
      Field("rowMiniNum", &R::rowMiniNum),
      Field("rowDelayTime", &R::rowDelayTime),
      Field("cubeMoveSpeed", &R::cubeMoveSpeed),
  };
}

}  // namespace mergefort

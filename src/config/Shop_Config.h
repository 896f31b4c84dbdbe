// A store pack.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class Shop_Config final : public LocalRow<Shop_Config> {
 public:
  static constexpr std::string_view data_file = "Shop_Config";
  static constexpr std::string_view type_name = "Shop_Config";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;             // pack id (key)
  std::string_view name;      // display name
  std::string_view desc;      // description
  int32_t type = 0;           // kind of pack; 1 is a gold pack paid with diamonds
  std::string_view rewardId;  // for kind 1: minutes of gold-per-second income paid
  std::string_view icon;      // sprite name
  int32_t parameter = 0;      // for kind 1: price in diamonds
};

constexpr auto Shop_Config::Fields() {
  using R = Shop_Config;
  return std::tuple{
      Field("id", &R::id),
      Field("name", &R::name),
      Field("desc", &R::desc),
      Field("type", &R::type),
      Field("rewardId", &R::rewardId, StringFormat::Integer),
      Field("icon", &R::icon),
      Field("parameter", &R::parameter),
  };
}

}  // namespace mergefort

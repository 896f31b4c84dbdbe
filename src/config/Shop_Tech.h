// One permanent tech upgrade.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class Shop_Tech final : public LocalRow<Shop_Tech> {
 public:
  static constexpr std::string_view data_file = "Shop_Tech";
  static constexpr std::string_view type_name = "Shop_Tech";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;              // tech id (key)
  std::string_view desc;       // description
  std::string_view iconName;   // sprite name
  std::string_view price;      // crystal prices of the successive levels, "a|b|c"
  std::string_view parameter;  // the percentage at each level, "a|b|c"
};

constexpr auto Shop_Tech::Fields() {
  using R = Shop_Tech;
  return std::tuple{
      Field("id", &R::id),
      Field("desc", &R::desc),
      Field("iconName", &R::iconName),
      Field("price", &R::price, StringFormat::IntList),
      Field("parameter", &R::parameter, StringFormat::DecimalList),
  };
}

}  // namespace mergefort

// A gold offer of the boosts shop, paid with diamonds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class BoostsShop_Item final : public LocalRow<BoostsShop_Item> {
 public:
  static constexpr std::string_view data_file = "BoostsShop_Item";
  static constexpr std::string_view type_name = "BoostsShop_Item";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;             // boost id (key)
  std::string_view name;      // display name
  int32_t diamond = 0;        // price in diamonds
  std::string_view des;       // description
  std::string_view multiple;  // seconds of the best cannon's gold per second paid; may end in "s"
};

constexpr auto BoostsShop_Item::Fields() {
  using R = BoostsShop_Item;
  return std::tuple{
      Field("id", &R::id),
      Field("name", &R::name),
      Field("diamond", &R::diamond),
      Field("des", &R::des),
      Field("multiple", &R::multiple, StringFormat::DecimalS),
  };
}

}  // namespace mergefort

// One spin wheel sector.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class TurntableConfig_Item final : public LocalRow<TurntableConfig_Item> {
 public:
  static constexpr std::string_view data_file = "TurntableConfig_Item";
  static constexpr std::string_view type_name = "TurntableConfig_Item";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;                  // sector id (key)
  std::string_view name;           // display text
  std::string_view icon;           // sprite name
  int32_t DiamondProbability = 0;  // weight in a spin paid with diamonds
  int32_t VideoProbability = 0;    // weight in a free (video) spin
  std::string_view note;           // not read by the game
};

constexpr auto TurntableConfig_Item::Fields() {
  using R = TurntableConfig_Item;
  return std::tuple{
      Field("id", &R::id),
      Field("name", &R::name),
      Field("icon", &R::icon),
      Field("DiamondProbability", &R::DiamondProbability),
      Field("VideoProbability", &R::VideoProbability),
      Field("note", &R::note),
  };
}

}  // namespace mergefort

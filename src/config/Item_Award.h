// A reward kind; no feature reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class Item_Award final : public LocalRow<Item_Award> {
 public:
  static constexpr std::string_view data_file = "Item_Award";
  static constexpr std::string_view type_name = "Item_Award";
  static constexpr std::string_view key_field = "ID";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return ID; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t ID = 0;             // reward id (key)
  std::string_view describe;  // description
  int32_t type = 0;           // kind of the reward
  std::string_view name;      // name
  int32_t nameIndex = 0;      // name index
  std::string_view icon;      // sprite name
};

constexpr auto Item_Award::Fields() {
  using R = Item_Award;
  return std::tuple{
      Field("ID", &R::ID),     Field("describe", &R::describe),   Field("type", &R::type),
      Field("name", &R::name), Field("nameIndex", &R::nameIndex), Field("icon", &R::icon),
  };
}

}  // namespace mergefort

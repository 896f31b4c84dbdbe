// A reward kind; no feature reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class Item_Award : public LocalRow<Item_Award> {
 public:
  static constexpr std::string_view data_file = "Item_Award";
  static constexpr std::string_view type_name = "Item_Award";
  static constexpr std::string_view key_field = "ID";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return ID; }
  [[nodiscard]] static const std::vector<RowField<Item_Award>>& Fields();

  int32_t ID = 0;             // reward id (key)
  std::string_view describe;  // description
  int32_t type = 0;           // kind of the reward
  std::string_view name;      // name
  int32_t nameIndex = 0;      // name index
  std::string_view icon;      // sprite name
};

}  // namespace mergefort

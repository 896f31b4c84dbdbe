// An item kind; no game code reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class Item_Type final : public LocalRow<Item_Type> {
 public:
  static constexpr std::string_view data_file = "Item_Type";
  static constexpr std::string_view type_name = "Item_Type";
  static constexpr std::string_view key_field = "ID";
  using KeyType = int32_t;
  // LocalModel sorts and searches its index by this value; of two rows with the same ID, the later
  // one in the file is found.
  [[nodiscard]] const KeyType& Key() const { return ID; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t ID = 0;             // key
  // Points into the table's bytes or this row's mended copy, so it must not be used after the
  // table is reloaded or destroyed.
  std::string_view describe;  // description
  int32_t AwardType = 0;      // reward kind
  int32_t descIndex = 0;      // description index
};

constexpr auto Item_Type::Fields() {
  using R = Item_Type;
  return std::tuple{
      Field("ID", &R::ID),
      Field("describe", &R::describe),
      Field("AwardType", &R::AwardType),
      Field("descIndex", &R::descIndex),
  };
}

}  // namespace mergefort

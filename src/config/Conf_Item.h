// A named setting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class Conf_Item final : public LocalRow<Conf_Item> {
 public:
  static constexpr std::string_view data_file = "Conf_Item";
  static constexpr std::string_view type_name = "Conf_Item";
  static constexpr std::string_view key_field = "key";
  using KeyType = std::string_view;
  // Returns a reference into the row, so it must not outlive the row.
  [[nodiscard]] const KeyType& Key() const { return key; }
  [[nodiscard]] static constexpr auto Fields();

  // These views own no text: the characters they point to must outlive the row.
  std::string_view key;    // setting name (key)
  std::string_view value;  // setting value
  std::string_view desc;   // description
};

// The return type is deduced, so this body has to be visible before any code that calls Fields.
constexpr auto Conf_Item::Fields() {
  using R = Conf_Item;
  return std::tuple{
      Field("key", &R::key),
      Field("value", &R::value),
      Field("desc", &R::desc),
  };
}

}  // namespace mergefort

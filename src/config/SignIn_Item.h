// One day of the sign-in calendar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/RowSchema.h"

namespace mergefort {

class SignIn_Item final : public LocalRow<SignIn_Item> {
 public:
  static constexpr std::string_view data_file = "SignIn_Item";
  static constexpr std::string_view type_name = "SignIn_Item";
  static constexpr std::string_view key_field = "id";
  using KeyType = int32_t;
  [[nodiscard]] const KeyType& Key() const { return id; }
  [[nodiscard]] static constexpr auto Fields();

  int32_t id = 0;      // day number (key)
  int32_t type = 0;    // 1 gold, 2 diamonds, 3 double-damage s, 4 golden eggs, 5 double-revenue s
  int32_t reward = 0;  // amount of a plain claim
  int32_t multiple_reward = 0;  // amount of a doubled (video) claim
  std::string_view desc;        // description
};

constexpr auto SignIn_Item::Fields() {
  using R = SignIn_Item;
  return std::tuple{
      Field("id", &R::id),         Field("type", &R::type),
      Field("reward", &R::reward), Field("multiple_reward", &R::multiple_reward),
      Field("desc", &R::desc),
  };
}

}  // namespace mergefort
